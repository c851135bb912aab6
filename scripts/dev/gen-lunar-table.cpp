// Writes the Korean lunar calendar of the lunar years 1900 to 2100 from ICU's Korean calendar
// ("dangi", reckoned on Korean time): for each year the solar date of its first day, its leap
// month (0 when none) and the lengths of its months in their order (the leap month right after
// the ordinary month it repeats), '1' for 30 days and '0' for 29.
// Before writing, the first days of the first and the eighth month are checked against the
// published Seollal and Chuseok dates listed below; a difference stops the run.
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Year
{
    int newYear = 0; // solar YYYYMMDD of 1/1
    int leap = 0;
    std::vector<int> starts; // solar day numbers of the month starts
    std::string months;
};

// Published Seollal (lunar 1/1) and Chuseok (lunar 8/15) dates in Korea.
const std::map<int, std::pair<int, int>> kPublished = {
    { 2000, { 20000205, 20000912 } },
    { 2001, { 20010124, 20011001 } },
    { 2002, { 20020212, 20020921 } },
    { 2003, { 20030201, 20030911 } },
    { 2004, { 20040122, 20040928 } },
    { 2005, { 20050209, 20050918 } },
    { 2006, { 20060129, 20061006 } },
    { 2007, { 20070218, 20070925 } },
    { 2008, { 20080207, 20080914 } },
    { 2009, { 20090126, 20091003 } },
    { 2010, { 20100214, 20100922 } },
    { 2011, { 20110203, 20110912 } },
    { 2012, { 20120123, 20120930 } },
    { 2013, { 20130210, 20130919 } },
    { 2014, { 20140131, 20140908 } },
    { 2015, { 20150219, 20150927 } },
    { 2016, { 20160208, 20160915 } },
    { 2017, { 20170128, 20171004 } },
    { 2018, { 20180216, 20180924 } },
    { 2019, { 20190205, 20190913 } },
    { 2020, { 20200125, 20201001 } },
    { 2021, { 20210212, 20210921 } },
    { 2022, { 20220201, 20220910 } },
    { 2023, { 20230122, 20230929 } },
    { 2024, { 20240210, 20240917 } },
    { 2025, { 20250129, 20251006 } },
    { 2026, { 20260217, 20260925 } },
};

int ymd(icu::Calendar &g, UErrorCode &st)
{
    return g.get(UCAL_YEAR, st) * 10000 + (g.get(UCAL_MONTH, st) + 1) * 100 + g.get(UCAL_DATE, st);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table.inc> <functions.sql>\n", argv[0]);
        return 2;
    }
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZone> seoul(icu::TimeZone::createTimeZone("Asia/Seoul"));
    std::unique_ptr<icu::Calendar> dangi(
        icu::Calendar::createInstance(*seoul, icu::Locale("ko_KR@calendar=dangi"), st));
    icu::GregorianCalendar greg(*seoul, st);
    if (U_FAILURE(st))
        return 1;
    greg.clear();
    greg.set(1899, UCAL_DECEMBER, 1, 12, 0, 0);
    std::map<int, Year> years;
    int current = 0;
    int dayNo = 0;
    std::map<int, std::map<int, int>> festival; // year -> {1: 1/1, 8: 8/15}
    while (true) {
        const UDate t = greg.getTime(st);
        dangi->setTime(t, st);
        const int month = dangi->get(UCAL_MONTH, st) + 1;
        const int leap = dangi->get(UCAL_IS_LEAP_MONTH, st);
        const int day = dangi->get(UCAL_DATE, st);
        const int solar = ymd(greg, st);
        if (U_FAILURE(st))
            return 1;
        if (day == 1) {
            if (month == 1 && !leap) {
                if (current == 2100) {
                    years[2101].starts.push_back(dayNo); // closes the last month of 2100
                    break;
                }
                current = solar / 10000;
                years[current].newYear = solar;
            }
            if (current) {
                Year &y = years[current];
                y.starts.push_back(dayNo);
                if (leap)
                    y.leap = month;
            }
        }
        if (current && !leap && ((month == 1 && day == 1) || (month == 8 && day == 15)))
            festival[current][month] = solar;
        greg.add(UCAL_DATE, 1, st);
        ++dayNo;
    }
    // Month lengths from consecutive month starts; the last month of a year ends at the next new year.
    for (auto it = years.begin(); it != years.end(); ++it) {
        auto next = std::next(it);
        if (next == years.end())
            break;
        std::vector<int> s = it->second.starts;
        s.push_back(next->second.starts.front());
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            const int len = s[i + 1] - s[i];
            if (len != 29 && len != 30) {
                std::fprintf(stderr, "year %d: month of %d days\n", it->first, len);
                return 1;
            }
            it->second.months += len == 30 ? '1' : '0';
        }
    }
    years.erase(2101);
    if (years.begin()->first != 1900 || years.rbegin()->first != 2100) {
        std::fprintf(stderr, "range %d-%d\n", years.begin()->first, years.rbegin()->first);
        return 1;
    }
    int differences = 0;
    for (const auto &[year, dates] : kPublished) {
        const int seollal = festival[year][1];
        const int chuseok = festival[year][8];
        if (seollal != dates.first || chuseok != dates.second) {
            std::fprintf(
                stderr, "%d: calendar %d %d, published %d %d\n", year, seollal, chuseok, dates.first, dates.second);
            ++differences;
        }
    }
    if (differences)
        return 1;

    FILE *inc = std::fopen(argv[1], "w");
    FILE *sql = std::fopen(argv[2], "w");
    if (!inc || !sql)
        return 1;
    std::fprintf(inc,
        "// Written by scripts/dev/gen-lunar-table from ICU's Korean calendar; do not edit.\n"
        "// { lunar year, solar date of 1/1, leap month, month lengths ('1' 30 days, '0' 29) }\n");
    std::fprintf(sql,
        "-- Written by scripts/dev/gen-lunar-table from ICU's Korean calendar; do not edit.\n"
        "-- The Korean lunar calendar of the lunar years 1900 to 2100 (see platform/db/LunarCalendar.h).\n\n"
        "CREATE OR REPLACE FUNCTION insa_lunar_year(y integer, OUT new_year text, OUT leap integer, OUT months text)\n"
        "LANGUAGE sql IMMUTABLE AS $$\n  SELECT t.n, t.l, t.m FROM (VALUES\n");
    bool first = true;
    for (const auto &[year, y] : years) {
        std::fprintf(inc, "{ %d, %d, %d, \"%s\" },\n", year, y.newYear, y.leap, y.months.c_str());
        std::fprintf(sql, "%s    (%d, '%d', %d, '%s')", first ? "" : ",\n", year, y.newYear, y.leap, y.months.c_str());
        first = false;
    }
    std::fprintf(sql, "\n  ) AS t(y, n, l, m) WHERE t.y = $1\n$$;\n\n");
    std::fprintf(sql, "%s",
        "-- SF_LUNAR_TO_SOLAR('YYYYMMDD' lunar): the solar date 'YYYYMMDD' of the ordinary (not leap)\n"
        "-- month's day; '' for a date the calendar does not have or outside its years.\n"
        "CREATE OR REPLACE FUNCTION sf_lunar_to_solar(d text) RETURNS text\n"
        "LANGUAGE plpgsql IMMUTABLE AS $$\n"
        "DECLARE\n"
        "  ny text;\n"
        "  lp integer;\n"
        "  ms text;\n"
        "  m integer;\n"
        "  dd integer;\n"
        "  idx integer;\n"
        "  offs integer := 0;\n"
        "BEGIN\n"
        "  IF d IS NULL OR d !~ '^[0-9]{8}$' THEN\n"
        "    RETURN '';\n"
        "  END IF;\n"
        "  SELECT new_year, leap, months INTO ny, lp, ms FROM insa_lunar_year(substr(d, 1, 4)::int);\n"
        "  IF ny IS NULL THEN\n"
        "    RETURN '';\n"
        "  END IF;\n"
        "  m := substr(d, 5, 2)::int;\n"
        "  dd := substr(d, 7, 2)::int;\n"
        "  IF m < 1 OR m > 12 OR dd < 1 THEN\n"
        "    RETURN '';\n"
        "  END IF;\n"
        "  idx := m + CASE WHEN lp > 0 AND lp < m THEN 1 ELSE 0 END;\n"
        "  IF dd > 29 + substr(ms, idx, 1)::int THEN\n"
        "    RETURN '';\n"
        "  END IF;\n"
        "  FOR i IN 1 .. idx - 1 LOOP\n"
        "    offs := offs + 29 + substr(ms, i, 1)::int;\n"
        "  END LOOP;\n"
        "  RETURN to_char(to_date(ny, 'YYYYMMDD') + offs + dd - 1, 'YYYYMMDD');\n"
        "END\n"
        "$$;\n");
    std::fclose(inc);
    std::fclose(sql);
    std::fprintf(stderr, "%zu years written\n", years.size());
    return 0;
}
