// One million computations of the extended and night hours of an overtime day for each rule set
// (the three staff screens and the four labourer screens), cycling through every quarter-hour
// start and end and four shift lengths. Prints the time of each set.
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/procs/overtime/OtHours.h"

#include <QElapsedTimer>
#include <cstdio>
#include <utility>
#include <vector>

namespace ot_hours_bench {

using insa::Decimal;
using namespace insa::overtime;

int benchMain(int, char **)
{
    const int kCalls = insa::bench::sized(1000000, 20000);
    const std::pair<OtRuleSet, const char *> rules[] = { { OtRuleSet::Application, "staff application" },
        { OtRuleSet::Actual, "staff actual" }, { OtRuleSet::ByEmployee, "staff by employee" },
        { OtRuleSet::LabourByDept, "labourer by department" }, { OtRuleSet::LabourApplication, "labourer by date" },
        { OtRuleSet::LabourResults, "labourer results" }, { OtRuleSet::LabourAccounting, "labourer accounting" } };
    const Decimal shifts[]
        = { Decimal::fromInt64(8), Decimal::fromInt64(-16), Decimal::fromInt64(0), Decimal::parse(u"8.5").value() };
    std::vector<QString> times;
    for (int m = 0; m < 24 * 60; m += 15)
        times.push_back(
            QStringLiteral("%1%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0')));
    const qsizetype n = times.size();

    std::vector<OtDay> days;
    for (qsizetype s = 0; s < n; ++s)
        for (qsizetype e = 0; e < n; ++e)
            days.push_back({ times[s], times[e], shifts[(s + e) % 4], Decimal::fromInt64(e % 3), (s + e) % 2 == 0 });

    for (const auto &[set, name] : rules) {
        QElapsedTimer t;
        t.start();
        qsizetype textLength = 0;
        for (int i = 0; i < kCalls; ++i) {
            OtDay day = days[i % days.size()];
            if (const std::optional<OtHours> hours = CalcOtHours(set, day))
                textLength += hours->extended.size() + hours->night.size();
        }
        const double seconds = t.nsecsElapsed() / 1e9;
        std::printf("CalcOtHours (%s): %d calls in %.3f s (%.0f ns a call; %lld result characters)\n", name, kCalls,
            seconds, seconds * 1e9 / kCalls, static_cast<long long>(textLength));
    }
    return 0;
}

const insa::bench::Registration registration("ot_hours", benchMain);

} // namespace ot_hours_bench
