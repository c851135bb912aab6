/*
 * Composes the text of one SELECT over the web applications and runs nothing itself. An inner
 * query adds a readable _TXT column for each protected value, and the outer query, under the alias
 * A, derives the shown columns from these and from the stored ones. The helpers above the main
 * function each return a fragment of SQL or a list of column names, and the options decide which
 * fragments go in. Parameters named in the text are left for the caller to bind.
 */
#include "database/procs/labour/applicants/ApplicantSql.h"

#include "database/procs/common/LabourSql.h"

namespace insa::labour {

namespace {

// School levels from the highest down: column prefix and name.
const QList<std::pair<const char *, const char *>> kLevels { { "GUNI", "대학원" }, { "UNI", "대학교" },
    { "HGH", "고등학교" }, { "MID", "중학교" }, { "ELE", "초등학교" } };

// A text column holds a value (not NULL and not only blanks).
QString given(const QString &column)
{
    // For a NULL column the comparison yields NULL, which a CASE treats as not met, so no separate
    // NULL test is needed.
    return QStringLiteral("TRIM(A.%1) <> ''").arg(column);
}

// The value of the highest level whose `column` suffix is given (`value` of that level's prefix),
// else `otherwise`.
QString highest(const QString &suffix, const std::function<QString(const QString &, const QString &)> &value,
    const QString &otherwise = QStringLiteral("NULL"))
{
    // The CASE stops at its first true branch, so the order of kLevels is what makes the result
    // the highest level. With a blank GUNI_SCHL_NAME and a filled UNI_SCHL_NAME, the UNI branch is
    // taken even if HGH is filled too.
    QString sql = QStringLiteral("(CASE");
    for (const auto &[prefix, name] : kLevels)
        sql += QStringLiteral(" WHEN %1 THEN %2")
                   .arg(given(QLatin1String(prefix) + suffix), value(QLatin1String(prefix), QString::fromUtf8(name)));
    return sql + QStringLiteral(" ELSE %1 END)").arg(otherwise);
}

// 'YYYYMM' of a date text ('YYYY-MM-DD' or 'YYYYMMDD').
QString yearMonth(const QString &column)
{
    // Removing the hyphens first lets one cut serve both forms: '2020-03-02' and '20200302' both
    // give '202003'.
    return QStringLiteral("SUBSTR(REPLACE(A.%1, '-', ''), 1, 6)").arg(column);
}

// The name is looked up by a subquery in the select list and not by a join, so an application with
// an unknown or empty code keeps its row and shows NULL as the name.
QString codeName(const char *head, const QString &column, const QString &alias)
{
    return QStringLiteral("(SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = '%1' AND Z.DETAIL = A.%2) AS %3")
        .arg(QLatin1String(head), column, alias);
}

// The number may stand inside the name: "LICE_CLAS%1_CODE" with 2 gives "LICE_CLAS2_CODE".
QString slot(const char *pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

// Columns read as stored.
QStringList plainColumns(bool print, bool archive)
{
    // Columns that the main function computes under their own name, such as WRI_DATE and LAB_MOBI,
    // are left out here; listing them too would put the same name into the result twice.
    QStringList c { "LAB_NO", "CHK_GISU", "WORK_FORM", "ACCEPT_FLAG", "CNT_NO", "WISH_CNT", "PRE_DEPT", "PRE_YN",
        "WORK_AREA1", "WORK_AREA2", "WORK_AREA3", "WORK_DAY_FROM", "WORK_DAY_TO", "EQUIPMENT", "TRAINING", "LIFE_AREA",
        "FORLIVE", "LAB_K_NAME", "LAB_C_NAME", "LAB_BIRTH_DATE", "LAB_ZIP", "LAB_DOM_ZIP", "HLTH_HGHT", "HLTH_WGHT",
        "HLTH_EYE_L", "HLTH_EYE_R", "LAB_HLTH_BLOOD_CODE", "LAB_DISEASE", "LAB_HEALTH", "LAB_RELIG_CODE",
        "LAB_HOBBY_CODE", "LAB_SPC_CODE", "LAB_SPC_ACT", "LAB_RLF_YN", "LAB_OBS_YN", "MIL_CODE", "MIL_ARMY_CODE",
        "MIL_GRADE_CODE", "LAB_MIL_BRNCH_CODE", "MIL_TRM_FROM", "MIL_TRM_TO", "MIL_EXE_MOT", "LAB_MIL_NO",
        "UNI_SCHL_DEPT", "GUNI_SCHL_DEPT", "HGH_SCHL_GRD", "HGH_SCHL_AREA", "UNI_SCHL_GRD", "UNI_SCHL_AREA",
        "GUNI_SCHL_GRD", "GUNI_SCHL_AREA", "SCHS_CODE", "MJR_CLAS_CODE", "MJR_COUR_CODE", "MJR_SUBJ_CODE",
        "SCHL_CLAS_CODE", "SCHL_AREA_CODE", "SCHL_EDUC_CODE", "INTR_GRO_PRO", "INTR_CHA_SAW", "INTR_SPEC_MEN",
        "INTR_APL_CAU", "U_EMP_NO", "U_DATE", "U_IP" };
    if (!archive)
        c << QStringLiteral("INTR_LIFE_STYLE");
    if (!print)
        c << QStringLiteral("LAB_REM");
    for (const auto &level : kLevels)
        for (const char *suffix : { "_SCHL_TRM_FROM", "_SCHL_TRM_TO", "_SCHL_NAME", "_SCHL_DIV" })
            c << QLatin1String(level.first) + QLatin1String(suffix);
    // CAR_TRM_FROM is missing from these patterns on purpose of the result's names: the career
    // step of the main function adds it, as stored or with a substitute date.
    for (int n = 1; n <= 4; ++n)
        for (const char *p : { "CAR_TRM_TO%1", "CAR_DEPT%1", "CAR_JOB%1", "CAR_POS_NAME%1" })
            c << slot(p, n);
    for (int n = 1; n <= 5; ++n)
        for (const char *p : { "CERT_NAME%1", "ORGN_NAME%1", "ACQU_DATE%1", "LICE_GRADE%1", "LICE_CLAS%1_CODE",
                 "LICE_SPEC%1_CODE", "LICE_CERT%1_CODE" })
            c << slot(p, n);
    for (int n = 1; n <= 5; ++n)
        for (const char *p : { "FAM_RET%1", "FAM_NAME%1", "FAM_AGE%1", "FAM_SCH%1", "FAM_JOB_PLA%1", "FAM_JOB_CLS%1",
                 "FAM_JOB_LIV%1", "FAM_CERT%1", "FAM_CERT_PUB%1" })
            c << slot(p, n);
    for (int n = 1; n <= 4; ++n)
        for (const char *p : { "LANG_CODE%1", "LANG_EXAM_NAME%1", "LANG_PNT%1", "LANG_DATE%1" })
            c << slot(p, n);
    return c;
}

} // namespace

QString CareerStartOfSlot(int slot)
{
    // The zero before the slot is fixed text, so only a one-digit slot gives a proper date.
    return QStringLiteral("1999-01-0%1").arg(slot);
}

QString ApplicationSelectSql(const ApplicationSqlOptions &options)
{
    QStringList cols;
    for (const QString &c : plainColumns(options.print, options.archive))
        cols << QStringLiteral("A.") + c;
    // This is the SQL name of a column and not a number read from a row; the fragments below
    // splice it into their expressions.
    const QString resi = QLatin1String(kApplicationResidentDigits);
    // The readable personal values.
    cols << QStringLiteral("A.RESI_TXT AS RESI_NO");
    // The readable text takes over the name of the stored column, so readers of the result ask for
    // LAB_TEL and get the value of LAB_TEL_TXT.
    for (const char *c : { "LAB_ADDR1", "LAB_ADDR2", "LAB_DOM_ADDR1", "LAB_DOM_ADDR2", "LAB_TEL", "LAB_EMAIL" })
        cols << QStringLiteral("A.%1_TXT AS %1").arg(QLatin1String(c));
    // Ten characters are split 3-3-4 and eleven 3-4-4. Any other length, including a number that
    // already has hyphens, passes through unchanged.
    cols << QStringLiteral("(CASE LENGTH(A.LAB_MOBI_TXT) WHEN 10 THEN SUBSTR(A.LAB_MOBI_TXT, 1, 3) || '-' || "
                           "SUBSTR(A.LAB_MOBI_TXT, 4, 3) || '-' || SUBSTR(A.LAB_MOBI_TXT, 7, 4) WHEN 11 THEN "
                           "SUBSTR(A.LAB_MOBI_TXT, 1, 3) || '-' || SUBSTR(A.LAB_MOBI_TXT, 4, 4) || '-' || "
                           "SUBSTR(A.LAB_MOBI_TXT, 8, 4) ELSE A.LAB_MOBI_TXT END) AS LAB_MOBI");

    // NULL and unlisted flags fall to the ELSE branch and read as not selected.
    cols << QStringLiteral("(CASE A.ACCEPT_FLAG WHEN 'Y' THEN '선택' WHEN 'A' THEN '확정' WHEN 'X' THEN '불가' "
                           "ELSE '미선택' END) AS ACCEPT_NAME");
    cols << ResidentSexNameSql(resi, options.print || options.archive) + QStringLiteral(" AS SEX_TYPE");
    if (!options.print && !options.archive) {
        cols << QStringLiteral("(SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, 7, 7)) AS RESINO").arg(resi);
        // This is the only use of todayExpr, so the print and archive statements contain no
        // :pTODAY, and the caller has to bind it only for the plain list.
        cols << ResidentAgeSql(resi, options.todayExpr) + QStringLiteral(" AS EMP_AGE");
        // Nineteen characters keep the time of day: '2024-03-05 14:20:11' becomes '2024/03/05
        // 14:20:11'. WRI_DATE below keeps just the first ten.
        cols << QStringLiteral("REPLACE(SUBSTR(A.WRI_DATE, 1, 19), '-', '/') AS WRI_DATE2");
    }
    if (!options.print) {
        cols << QStringLiteral("(CASE A.TRAINING WHEN 'H' THEN '상' WHEN 'M' THEN '중' WHEN 'L' THEN '하' END) AS "
                               "TRAINING_YN");
    }
    // The result column has the name of the stored one but holds slashes. A condition on
    // A.WRI_DATE still meets the stored text with its own separators.
    cols << QStringLiteral("REPLACE(SUBSTR(A.WRI_DATE, 1, 10), '-', '/') AS WRI_DATE");

    // Schooling as entered: the highest level that gives each value.
    cols << highest(QStringLiteral("_SCHL_DIV"), [](const QString &p, const QString &) {
        return QStringLiteral("A.%1_SCHL_DIV").arg(p);
    }) + QStringLiteral(" AS SCHL_EDUC_DIV");
    // Each value searches the levels by its own column, so the division above and this name can
    // come from different levels when an applicant filled them unevenly. The level name below
    // tests the same column as this one and therefore matches it.
    cols << highest(QStringLiteral("_SCHL_NAME"), [](const QString &p, const QString &) {
        return QStringLiteral("A.%1_SCHL_NAME").arg(p);
    }) + QStringLiteral(" AS SCHL_EDUC_NAME_IN");
    cols << highest(QStringLiteral("_SCHL_NAME"), [](const QString &, const QString &name) {
        return QStringLiteral("'%1'").arg(name);
    }) + QStringLiteral(" AS SCHL_CLAS_NAME_IN");
    // Only these two levels have a department column. The school name decides the branch, so a
    // graduate school entered without a department gives its blank department and not that of the
    // university.
    cols << QStringLiteral("(CASE WHEN %1 THEN A.GUNI_SCHL_DEPT WHEN %2 THEN A.UNI_SCHL_DEPT END) AS MJR_SUBJ_NAME_IN")
                .arg(given(QStringLiteral("GUNI_SCHL_NAME")), given(QStringLiteral("UNI_SCHL_NAME")));
    // These three are the constant '1' in every row and read nothing from the application.
    for (const char *c : { "SCHL_AREA_NAME_IN", "MJR_CLAS_NAME_IN", "MJR_COUR_NAME_IN" })
        cols << QStringLiteral("'1' AS %1").arg(QLatin1String(c));
    // Without any start date this gives '000000', whereas the end month below gives NULL; code
    // that compares the two has to allow for both.
    cols << highest(
                QStringLiteral("_SCHL_TRM_FROM"),
                [](const QString &p, const QString &) { return yearMonth(p + QStringLiteral("_SCHL_TRM_FROM")); },
                QStringLiteral("'000000'"))
            + QStringLiteral(" AS ENT_YM");
    cols << highest(QStringLiteral("_SCHL_TRM_TO"), [](const QString &p, const QString &) {
        return yearMonth(p + QStringLiteral("_SCHL_TRM_TO"));
    }) + QStringLiteral(" AS GRA_YM");

    // Career.
    for (int n = 1; n <= 4; ++n) {
        // In the list a blank start in slot 2 becomes '1999-01-02', so the start columns there are
        // never blank, and a different day for each slot keeps the substitutes distinct. The print
        // set shows the blank itself.
        if (options.print)
            cols << QStringLiteral("A.CAR_TRM_FROM%1").arg(n);
        else
            cols << QStringLiteral("(CASE WHEN %1 THEN A.CAR_TRM_FROM%2 ELSE '%3' END) AS CAR_TRM_FROM%2")
                        .arg(given(QStringLiteral("CAR_TRM_FROM%1").arg(n)))
                        .arg(n)
                        .arg(CareerStartOfSlot(n));
    }
    // The first slot's department alone decides this; a career entered only in slots 2 to 4 reads
    // as none.
    cols << QStringLiteral("(CASE WHEN %1 THEN '유' ELSE '무' END) AS CAREER").arg(given(QStringLiteral("CAR_DEPT1")));
    QString job = QStringLiteral("(CASE");
    // Counting down puts slot 4 first in the CASE, so the job comes from the highest slot with an
    // end date. With end dates in slots 1 and 2 it is CAR_JOB2; a slot without an end date is
    // passed over, and with no end date at all the result is NULL.
    for (int n = 4; n >= 1; --n)
        job += QStringLiteral(" WHEN %1 THEN A.CAR_JOB%2").arg(given(QStringLiteral("CAR_TRM_TO%1").arg(n))).arg(n);
    cols << job + QStringLiteral(" END) AS CAR_JOB");
    cols << QStringLiteral("(CASE WHEN A.LAB_RLF_YN = 'Y' THEN '대상' ELSE '미대상' END) AS LAB_RLF_TYPE");
    cols << QStringLiteral("(CASE WHEN A.LAB_OBS_YN = 'Y' THEN '대상' ELSE '미대상' END) AS LAB_OBS_TYPE");

    // Code names.
    cols << codeName("Q028", QStringLiteral("SCHS_CODE"), QStringLiteral("SCHL_NAME"))
         << codeName("Q065", QStringLiteral("MJR_CLAS_CODE"), QStringLiteral("MJR_CLAS_NAME"))
         << codeName("Q064", QStringLiteral("SCHL_CLAS_CODE"), QStringLiteral("SCHL_CLAS_NAME"))
         << codeName("Q063", QStringLiteral("SCHL_AREA_CODE"), QStringLiteral("SCHL_AREA_NAME"))
         << codeName("Q020", QStringLiteral("MIL_CODE"), QStringLiteral("MIL_NAME"))
         << codeName("Q022", QStringLiteral("MIL_ARMY_CODE"), QStringLiteral("MIL_ARMY_NAME"))
         << codeName("Q025", QStringLiteral("MIL_GRADE_CODE"), QStringLiteral("MIL_GRADE_NAME"))
         << codeName("Q013", QStringLiteral("LAB_RELIG_CODE"), QStringLiteral("LAB_RELIG_NAME"))
         << codeName("Q014", QStringLiteral("LAB_HOBBY_CODE"), QStringLiteral("LAB_HOBBY_NAME"))
         << codeName("Q014", QStringLiteral("LAB_SPC_CODE"), QStringLiteral("LAB_SPC_NAME"))
         << codeName("Q023", QStringLiteral("LAB_MIL_BRNCH_CODE"), QStringLiteral("LAB_MIL_BRNCH_NAME"))
         << codeName("Q038", QStringLiteral("LAB_HLTH_BLOOD_CODE"), QStringLiteral("LAB_HLTH_BLOOD_NAME"));
    // Every family and licence slot gets its own lookup, and the slot number goes into both the
    // code column and the alias, so the name stays beside its code.
    for (int n = 1; n <= 5; ++n)
        cols << codeName("Q018", QStringLiteral("FAM_RET%1").arg(n), QStringLiteral("FAM_RET%1_NAME").arg(n))
             << codeName("Q066", QStringLiteral("LICE_CLAS%1_CODE").arg(n), QStringLiteral("LICE_CLAS%1_NAME").arg(n));
    for (int n = 1; n <= 4; ++n)
        cols << codeName("Q034", QStringLiteral("LANG_CODE%1").arg(n), QStringLiteral("LANG_NAME%1").arg(n));

    // Catalogue names.
    cols << QStringLiteral("(SELECT C.COUR_NAME FROM QJ030MS C WHERE C.CLAS_CODE = A.MJR_CLAS_CODE AND "
                           "C.COUR_CODE = A.MJR_COUR_CODE) AS MJR_COUR_NAME");
    // A subject is found by class, course and subject code together; if one of them is empty, the
    // name is NULL.
    cols << QStringLiteral("(SELECT S.SUBJ_NAME FROM QJ030DT S WHERE S.CLAS_CODE = A.MJR_CLAS_CODE AND "
                           "S.COUR_CODE = A.MJR_COUR_CODE AND S.SUBJ_CODE = A.MJR_SUBJ_CODE) AS MJR_SUBJ_NAME");
    cols << QStringLiteral("(SELECT E.EDUC_NAME FROM QJ020MS E WHERE E.EDUC_CLAS = A.SCHL_CLAS_CODE AND "
                           "E.AREA_CODE = A.SCHL_AREA_CODE AND E.EDUC_CODE = A.SCHL_EDUC_CODE) AS SCHL_EDUC_NAME");
    for (int n = 1; n <= 5; ++n) {
        cols << QStringLiteral("(SELECT L.SPEC_NAME FROM QJ040MS L WHERE L.CERT_CLAS = A.LICE_CLAS%1_CODE AND "
                               "L.SPEC_CODE = A.LICE_SPEC%1_CODE) AS LICE_SPEC%1_NAME")
                    .arg(n);
        cols << QStringLiteral("(SELECT L.CERT_NAME FROM QJ040DT L WHERE L.CERT_CLAS = A.LICE_CLAS%1_CODE AND "
                               "L.SPEC_CODE = A.LICE_SPEC%1_CODE AND L.CERT_CODE = A.LICE_CERT%1_CODE) AS "
                               "LICE_CERT%1_NAME")
                    .arg(n);
    }

    // The conversion sits in the inner query because a WHERE cannot use an alias of its own select
    // list. From outside, A.RESI_TXT and the others are ordinary columns, open to the derived
    // columns and to the caller's conditions alike.
    QString readable;
    for (const char *c :
        { "RESI_NO", "LAB_ADDR1", "LAB_ADDR2", "LAB_DOM_ADDR1", "LAB_DOM_ADDR2", "LAB_TEL", "LAB_MOBI", "LAB_EMAIL" }) {
        const QString column = QLatin1String(c);
        // The resident number departs from the column_TXT pattern. Its alias has to agree with
        // kApplicationResidentDigits, which callers and the fragments above use to name it.
        const QString alias
            = column == QLatin1String("RESI_NO") ? QStringLiteral("RESI_TXT") : column + QStringLiteral("_TXT");
        readable += QStringLiteral(", TRIM(FN_ZA010MS_04(T.%1)) AS %2").arg(column, alias);
    }
    // T.* carries the stored columns along with the readable ones, so the plain columns can be
    // read through A as well. The text ends at the alias A, which lets the caller append its WHERE
    // directly.
    return QStringLiteral("SELECT %1 FROM (SELECT T.*%2 FROM %3 T) A")
        .arg(cols.join(QStringLiteral(", ")), readable, options.table);
}

} // namespace insa::labour
