/*
 * Turns the medical expense lines of a year into a fixed-width file: SQL selects and merges the
 * lines, C++ sorts them, and each becomes one record handed to a FilingWriter. The variant decides
 * the source query, the sort order, the record's fields and its length, so the same value has to
 * go through all the steps of one file. Serials are given out while writing, so the sort order
 * also fixes each record's number.
 */
#include "database/procs/settlement/MedicalFiling.h"

#include "platform/db/Query.h"

#include <QDate>
#include <algorithm>
#include <tuple>

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

const QString kMedicalDataCode = QStringLiteral("26");

// The year's lines as the file takes them: for the filing screen the lines of code '1' merged per
// employee, patient and baby flag (counts and amounts added, no provider) and the others one by
// one, a set union dropping lines identical in every column; for the half-year copy every line.
QString lineSource(MedicalFileVariant variant)
{
    if (variant == MedicalFileVariant::PerLine)
        return QStringLiteral(
            "SELECT EMP_NO, SEQ_NO, PROV_RENO, PROV_NAME, FAMI_RESI, FAMI_RERA, HAND_OLD, PROV_COUN, PROV_PAYM, "
            "PROV_MEDI_CODE, PROV_BABY_YN, PROV_PRE_BABY_YN FROM QE021MS WHERE YCAL_YEAR = :pYCAL_YEAR");
    // Counts of 3 and 2 with amounts of 30000 and 15000 for one patient become a single line of 5
    // and 45000; MAX picks one value for the columns outside the grouping. The COALESCE in the
    // second half keeps lines whose code is NULL, since NULL <> '1' is not true in SQL and would
    // lose them.
    return QStringLiteral(
        "SELECT EMP_NO, 0 SEQ_NO, ' ' PROV_RENO, CAST(NULL AS VARCHAR(100)) PROV_NAME, FAMI_RESI, MAX(FAMI_RERA) "
        "FAMI_RERA, MAX(HAND_OLD) HAND_OLD, SUM(PROV_COUN) PROV_COUN, SUM(PROV_PAYM) PROV_PAYM, MAX(PROV_MEDI_CODE) "
        "PROV_MEDI_CODE, PROV_BABY_YN, MAX(PROV_PRE_BABY_YN) PROV_PRE_BABY_YN FROM QE021MS WHERE YCAL_YEAR = "
        ":pYCAL_YEAR AND PROV_MEDI_CODE = '1' GROUP BY EMP_NO, FAMI_RESI, PROV_BABY_YN\n"
        "UNION\n"
        "SELECT EMP_NO, 0 SEQ_NO, PROV_RENO, PROV_NAME, FAMI_RESI, FAMI_RERA, HAND_OLD, PROV_COUN, PROV_PAYM, "
        "PROV_MEDI_CODE, PROV_BABY_YN, PROV_PRE_BABY_YN FROM QE021MS WHERE YCAL_YEAR = :pYCAL_YEAR AND "
        "COALESCE(PROV_MEDI_CODE, ' ') <> '1'");
}

// The file's order: by employee and relation (the filing screen; lines equal in those keep one
// fixed order on every engine) or by employee and line number (the half-year copy).
bool perPatientOrder(const MedicalLine &a, const MedicalLine &b)
{
    const auto key = [](const MedicalLine &l) {
        // The fields after babyYn only break ties. std::sort is not stable, so without them lines
        // equal in the leading fields could change places, and with them their serials.
        return std::tie(l.empNo, l.famiRera, l.mediCode, l.babyYn, l.famiResi, l.provPaym, l.provCoun, l.provReno,
            l.provName, l.handOld, l.preBabyYn);
    };
    return key(a) < key(b);
}
bool perLineOrder(const MedicalLine &a, const MedicalLine &b)
{
    return std::tie(a.empNo, a.seqNo) < std::tie(b.empNo, b.seqNo);
}

// "1" for a national's resident number (7th digit 1 to 4), "9" for a foreigner's.
QString famiIoType(const QString &famiResi)
{
    // Position 6 is the seventh digit only because medicalLines has taken the hyphen out. A
    // seventh digit of 2 gives "1" and 5 gives "9"; a number too short to have one leaves a null
    // character and also gives "9".
    const QChar digit = famiResi.size() >= 7 ? famiResi.at(6) : QChar();
    return digit >= u'1' && digit <= u'4' ? QStringLiteral("1") : QStringLiteral("9");
}

// "1" for a disabled person or the employee himself, "2" for anyone else.
QString handOldCode(const MedicalLine &line)
{
    if (line.handOld == u"A" || line.handOld == u"B" || line.famiRera == u"0")
        return QStringLiteral("1");
    return QStringLiteral("2");
}

} // namespace

QVector<MedicalLine> medicalLines(db::Connection &connection, const QString &year, MedicalFileVariant variant)
{
    // The inner joins drop lines of employees who lack a settlement row for the year or a QA010MS
    // row. Each deduction has its own COALESCE because a NULL in one would make the whole sum NULL
    // and shut the employee out. The year's placeholder stands in the line source as well as in
    // the outer query, under one name.
    db::Query q(connection,
        QStringLiteral("SELECT L.EMP_NO, L.SEQ_NO, L.PROV_RENO, L.PROV_NAME, FN_ZA010MS_04(L.FAMI_RESI) FAMI_RESI, "
                       "L.FAMI_RERA, L.HAND_OLD, L.PROV_COUN, L.PROV_PAYM, L.PROV_MEDI_CODE, L.PROV_BABY_YN, "
                       "L.PROV_PRE_BABY_YN, FN_ZA010MS_04(B.EMP_SOC_ID) EMP_SOC_ID, B.EMP_K_NAME, "
                       "B.EMP_CNTRY_IO_TYPE\n"
                       "FROM (%1) L\n"
                       "JOIN QE020MS A ON A.YCAL_YEAR = :pYCAL_YEAR AND A.EMP_NO = L.EMP_NO\n"
                       "JOIN QA010MS B ON B.EMP_NO = L.EMP_NO\n"
                       "WHERE A.YCAL_CALC_YN = 'Y' AND COALESCE(A.YCAL_TAXD_13_MEDI_LDAMT, 0) + "
                       "COALESCE(A.YCAL_TAXD_13_MEDI_OBS_LDAMT, 0) > 0")
            .arg(lineSource(variant)));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    QVector<MedicalLine> lines;
    while (q.next()) {
        MedicalLine l;
        auto s = [&](const char *name) { return q.str(QLatin1String(name)); };
        l.empNo = s("EMP_NO");
        l.seqNo = int(q.int64(QStringLiteral("SEQ_NO")));
        l.provReno = s("PROV_RENO");
        l.provName = s("PROV_NAME");
        // The record gives the number 13 places, which leaves no room for a hyphen, and famiIoType
        // reads it by position.
        l.famiResi = s("FAMI_RESI").remove(u'-');
        l.famiRera = s("FAMI_RERA");
        l.handOld = s("HAND_OLD");
        l.provCoun = q.decimal(QStringLiteral("PROV_COUN")).rounded(0).toInt64();
        l.provPaym = q.decimal(QStringLiteral("PROV_PAYM")).rounded(0).toInt64();
        l.mediCode = s("PROV_MEDI_CODE");
        l.babyYn = s("PROV_BABY_YN");
        l.preBabyYn = s("PROV_PRE_BABY_YN");
        l.empSocId = s("EMP_SOC_ID").remove(u'-');
        l.empName = s("EMP_K_NAME");
        l.cntryIoType = s("EMP_CNTRY_IO_TYPE");
        lines << l;
    }
    // Sorting here rather than by ORDER BY keeps the order independent of the database's
    // collation.
    std::sort(lines.begin(), lines.end(), variant == MedicalFileVariant::PerLine ? perLineOrder : perPatientOrder);
    return lines;
}

std::optional<QString> medicalSubmissionDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Text without a digit, such as the bare slashes of an empty edit mask, counts as nothing
    // typed. The result is then an optional that holds an empty string, so callers have to tell it
    // from nullopt by has_value().
    if (!std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return QString();
    const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy/MM/dd"));
    // The length test insists on the zero-padded form, and isValid turns down days that do not
    // exist, such as 2025/02/30.
    if (trimmed.size() != 10 || !date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyyMMdd"));
}

int medicalRecordLength(MedicalFileVariant variant)
{
    // These are the sums of the field widths in medicalRecord. The longer shape lacks the year (4)
    // and preBabyYn (1) but ends in 19 of filler: 237 - 5 + 19 = 251. A width changed there has to
    // be changed here too.
    return variant == MedicalFileVariant::PerPatient ? 237 : 251;
}

FixedWidthRecord medicalRecord(const MedicalLine &line, int serial, const QString &submissionDate, const QString &year,
    const FilingCompany &company, MedicalFileVariant variant)
{
    const bool perPatient = variant == MedicalFileVariant::PerPatient;
    const QString submitterId = QStringLiteral("VWOE66");
    FixedWidthRecord r;
    r.literal(QStringLiteral("A"))
        .literal(kMedicalDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 6)
        .right(submissionDate, 8) // 5
        .right(company.bizNo, 10);
    if (perPatient)
        r.right(submitterId, 20);
    else
        r.left(submitterId, 20);
    r.literal(QStringLiteral("9000"));
    if (perPatient)
        r.right(year, 4);
    r.right(company.bizNo, 10) // 10
        .right(company.name, 40)
        .right(line.empSocId, 13)
        .literal(line.cntryIoType == u"I" ? QStringLiteral("1") : QStringLiteral("9"))
        .right(line.empName, 30)
        .right(line.provReno, 10) // 15
        .right(line.provName, 40)
        .right(line.mediCode, 1)
        .amount(line.provCoun, 5)
        .amount(line.provPaym, 11);
    if (perPatient)
        r.right(line.preBabyYn, 1); // 20
    // "N" is written as an empty field, while other values go out as they are; preBabyYn above
    // gets no such treatment.
    r.right(line.babyYn == u"N" ? QString() : line.babyYn, 1)
        .right(line.famiResi, 13)
        .literal(famiIoType(line.famiResi))
        .literal(handOldCode(line))
        .literal(QStringLiteral("1")); // 25
    if (!perPatient)
        r.filler(19);
    return r;
}

int writeMedicalFile(db::Connection &connection, const QString &path, const QString &year,
    const QString &submissionDate, const FilingCompany &company, MedicalFileVariant variant, FilingWarnings *warnings)
{
    // Comes before the query and the writer, so a company that is refused costs no reading and
    // opens no file.
    requireCompany(company);
    const QVector<MedicalLine> lines = medicalLines(connection, year, variant);
    FilingWriter file(path, medicalRecordLength(variant));
    int serial = 0;
    for (const MedicalLine &line : lines)
        file.write(medicalRecord(line, ++serial, submissionDate, year, company, variant), line.empNo);
    // Reached only when each record was accepted; an exception from the loop skips it. The serial
    // is by then the number of records, 0 for a year without lines.
    file.close(warnings);
    return serial;
}

} // namespace insa::procs::settlement
