/*
 * Turns the user's choice of columns, extra blocks and search values into one select with its
 * column list and named parameters; nothing is run here. catalogue makes an entry with SQL, width
 * and alignment for each field of kCaptions, and BuildListQuery takes those entries back with the
 * user's selection. The field name ties the lookup tables, the select aliases and the result
 * columns together. An extra block consists of select columns, ListColumn entries and a join under
 * its own alias, and these must change together. Both functions take today's date and should get
 * the same one, as the catalogue writes it into its SQL while the query binds it as :pSYSDATE.
 */
#include "database/procs/personnel/rules/StaffListQuery.h"

#include "database/procs/common/PaySql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/TextUtils.h"
#include "framework/lib/Validation.h"
#include "platform/db/Like.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace insa::stafflist {

namespace catalogue_detail {

// `field` is a column of QA010MS or the alias given to an expression, in plain Latin letters;
// `caption` is Korean and must be read as UTF-8.
struct Caption
{
    const char *field;
    const char *caption;
};

// The catalogue's order.
const Caption kCaptions[] = {
    { "EMP_NO", "사원번호" },
    { "EMP_K_NAME", "성명" },
    { "EMP_C_NAME", "성명(한문)" },
    { "EMP_E_NAME", "성명(영문)" },
    { "EMP_SOC_ID", "주민등록번호" },
    { "AGE", "나이" },
    { "EMP_AFF_TEAM_NAME", "부서명" },
    { "EMP_AFF_DEPT_NAME", "인사부서" },
    { "EMP_ACC_DEPT_NAME", "회계부서" },
    { "EMP_KIND_NAME", "사원구분" },
    { "EMP_POS_NAME", "직위" },
    { "EMP_CLS_NAME", "직급" },
    { "EMP_SAL_CLS_CODE", "호봉" },
    { "EMP_DUTY_NAME", "직책" },
    { "EMP_WORK_NAME", "직무" },
    { "EMP_WORK_GRP_NAME", "근무조" },
    { "EMP_WORK_GRP_DUTY_NAME", "근무조직책" },
    { "EMP_JOB", "담당업무" },
    { "EMP_ENT_NAME", "입사구분" },
    { "EMP_GRP_ENT_DATE", "그룹입사일자" },
    { "EMP_ENT_DATE", "입사일자" },
    { "EMP_WORK_BGN_DATE", "근속시작일자" },
    { "EMP_WORK_BGN_YEAR", "근속년수" },
    { "EMP_RET_BGN_DATE", "퇴직기산일" },
    { "EMP_RET_DATE", "퇴직일자" },
    { "EMP_PROBA_YN", "수습여부" },
    { "EMP_PROBA_END_DATE", "수습해지일자" },
    { "EMP_CONT_BGN_DATE", "계약시작일자" },
    { "EMP_CONT_END_DATE", "계약만료일자" },
    { "EMP_OLD_EMP_NO", "구사번" },
    { "EMP_AFF_YN", "인사팀여부" },
    { "EMP_WORK_YN", "근태담당여부" },
    { "EMP_SAT_FULL_YN", "토요만근여부" },
    { "EMP_LUNI_YN", "제1노조가입여부" },
    { "EMP_NEWLUNI_YN", "제2노조가입여부" },
    { "EMP_SEX_TYPE", "성별구분" },
    { "EMP_BIRTH_DATE", "생년월일" },
    { "EMP_BIRTH_TYPE", "음력/양력" },
    { "EMP_LUNA_DATE", "음력생일" },
    { "EMP_CNTRY_IO_TYPE", "내/외국인구분" },
    { "EMP_RESIDENT_YN", "거주여부" },
    { "EMP_CNTRY_NAME", "국가" },
    { "EMP_FAM_ORIG", "본관" },
    { "EMP_FAM_HEAD_NAME", "호주명" },
    { "EMP_FAM_HEAD_REL_NAME", "호주와의관계" },
    { "EMP_MARRY_TYPE", "혼인구분" },
    { "EMP_MARRY_DATE", "결혼기념일" },
    { "EMP_HOUSE_HOLD_TYPE", "세대주구분" },
    { "EMP_ABODE_NAME", "주거구분" },
    { "EMP_DOM_ZIP", "본적우편번호" },
    { "EMP_DOM_ADDR1", "본적주소1" },
    { "EMP_DOM_ADDR2", "본적주소2" },
    { "EMP_ZIP", "현우편번호" },
    { "EMP_ADDR1", "현주소1" },
    { "EMP_ADDR2", "현주소2" },
    { "EMP_PHONE_NO", "전화번호(자택)" },
    { "EMP_MOBIL_NO", "전화번호(핸드폰)" },
    { "EMP_OFFIC_NO", "전화번호(사무실)" },
    { "EMP_EMAIL", "E-MAIL" },
    { "EMP_PASS_NO", "여권번호" },
    { "EMP_RELIG_NAME", "종교" },
    { "EMP_HOBBY_NAME", "취미" },
    { "EMP_SPC_NAME", "특기" },
    { "EMP_SCH_NAME", "학력(인사기본)" },
    { "SCHS_NAME", "학력" },
    { "SCHS_MJR_SUBJ_NAME", "전공" },
    { "SCHS_SCHL_EDUC_NAME", "학교" },
    { "EMP_RECOM_NAME", "추천인" },
    { "EMP_RECOM_IO_TYPE", "추천인사/내외구분" },
    { "EMP_RECOM_REL_NAME", "추천인과의관계" },
    { "EMP_RECOM_JOB_NAME", "추천인직업" },
    { "EMP_RECOM_POS_NAME", "추천인직위명" },
    { "EMP_RLF_NAME", "보훈구분" },
    { "EMP_RLF_REL_NAME", "보훈관계" },
    { "EMP_RLF_NO", "보훈번호" },
    { "EMP_OBS_GRADE_NAME", "장애등급" },
    { "EMP_OBS_NO", "장애자번호" },
    { "EMP_MIL_NAME", "병역구분" },
    { "EMP_MIL_STAT_NAME", "역종" },
    { "EMP_MIL_ARMY_NAME", "군별" },
    { "EMP_MIL_BRNCH_NAME", "병과" },
    { "EMP_MIL_MOS_NAME", "주특기" },
    { "EMP_MIL_GRADE_NAME", "계급" },
    { "EMP_MIL_NO", "군번" },
    { "EMP_MIL_ENT_DATE", "입대일" },
    { "EMP_MIL_END_DATE", "전역일" },
    { "EMP_MIL_REAS_NAME", "전역사유" },
    { "EMP_MIL_EXEM_REAS", "면제사유" },
    { "EMP_CAR_OWN_YN", "차량소유여부" },
    { "EMP_CAR_OWN_REL_NAME", "차량소유주구분" },
    { "EMP_CAR_OWN_NAME", "차량소유주명" },
    { "EMP_CAR_NO", "차량번호" },
    { "EMP_HLTH_HGHT", "신장" },
    { "EMP_HLTH_WGHT", "체중" },
    { "EMP_HLTH_EYE_L", "시력(좌)" },
    { "EMP_HLTH_EYE_R", "시력(우)" },
    { "EMP_HLTH_CLR_BLIND_NAME", "색맹" },
    { "EMP_HLTH_BLOOD_NAME", "혈액형" },
    { "EMP_CON_TERM", "계약기간" },
    { "EMP_CAR_LICE", "운전면허종류" },
    { "EMP_CAR_NUM", "운전면허번호" },
    { "EMP_CAR_REP", "면허상세설명" },
};

QSet<QString> names(std::initializer_list<const char *> list)
{
    QSet<QString> out;
    for (const char *n : list)
        out.insert(QString::fromLatin1(n));
    return out;
}

// These stay in the list whatever the user picks: catalogue marks them fixed and BuildListQuery
// writes them even when they are not selected.
const QSet<QString> &fixedFields()
{
    static const QSet<QString> s = names({ "EMP_NO", "EMP_K_NAME" });
    return s;
}

// Only the initial selection. Unlike the fixed fields, these drop out of the statement when an
// entry comes back unselected.
const QSet<QString> &defaultFields()
{
    static const QSet<QString> s
        = names({ "AGE", "EMP_AFF_TEAM_NAME", "EMP_AFF_DEPT_NAME", "EMP_KIND_NAME", "EMP_POS_NAME", "EMP_CLS_NAME",
            "EMP_SAL_CLS_CODE", "EMP_DUTY_NAME", "EMP_WORK_NAME", "EMP_WORK_BGN_DATE", "EMP_WORK_BGN_YEAR",
            "EMP_BIRTH_DATE", "EMP_LUNA_DATE", "SCHS_NAME", "SCHS_MJR_SUBJ_NAME", "SCHS_SCHL_EDUC_NAME" });
    return s;
}

// Fields not named here are centred; no catalogue field is right-aligned, which is left to the
// amounts of the extra blocks.
const QSet<QString> &leftAligned()
{
    static const QSet<QString> s
        = names({ "EMP_E_NAME", "EMP_AFF_TEAM_NAME", "EMP_AFF_DEPT_NAME", "EMP_ACC_DEPT_NAME", "EMP_JOB",
            "EMP_DOM_ADDR1", "EMP_DOM_ADDR2", "EMP_ADDR1", "EMP_ADDR2", "EMP_EMAIL", "EMP_HOBBY_NAME", "EMP_SPC_NAME",
            "SCHS_MJR_SUBJ_NAME", "SCHS_SCHL_EDUC_NAME", "EMP_RLF_NAME", "EMP_MIL_EXEM_REAS", "EMP_CAR_REP" });
    return s;
}

int widthOf(const QString &field)
{
    // Filled on the first call and kept, as the widths do not depend on any argument. A name
    // listed under two widths would end up with the later one, because insert replaces the earlier
    // value.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        auto set = [&w](int width, std::initializer_list<const char *> list) {
            for (const char *n : list)
                w.insert(QString::fromLatin1(n), width);
        };
        set(40, { "AGE", "EMP_HLTH_HGHT", "EMP_HLTH_WGHT" });
        set(60,
            { "EMP_K_NAME", "EMP_KIND_NAME", "EMP_SAL_CLS_CODE", "EMP_DUTY_NAME", "EMP_WORK_GRP_NAME", "EMP_ENT_NAME",
                "EMP_WORK_BGN_YEAR", "EMP_PROBA_YN", "EMP_SEX_TYPE", "EMP_BIRTH_TYPE", "EMP_RESIDENT_YN",
                "EMP_FAM_HEAD_NAME", "EMP_MARRY_TYPE", "EMP_ABODE_NAME", "EMP_PASS_NO", "EMP_RELIG_NAME",
                "EMP_RECOM_NAME", "EMP_RLF_REL_NAME", "EMP_OBS_GRADE_NAME", "EMP_MIL_NAME", "EMP_MIL_BRNCH_NAME",
                "EMP_MIL_GRADE_NAME", "EMP_HLTH_EYE_L", "EMP_HLTH_EYE_R", "EMP_HLTH_CLR_BLIND_NAME",
                "EMP_HLTH_BLOOD_NAME", "EMP_CON_TERM" });
        set(70,
            { "EMP_NO", "EMP_C_NAME", "EMP_POS_NAME", "EMP_CLS_NAME", "EMP_WORK_GRP_DUTY_NAME", "EMP_OLD_EMP_NO",
                "EMP_AFF_YN", "EMP_HOUSE_HOLD_TYPE", "EMP_ZIP", "EMP_RECOM_JOB_NAME", "EMP_MIL_NO" });
        set(90, { "EMP_NEWLUNI_YN", "EMP_CNTRY_IO_TYPE", "EMP_RECOM_REL_NAME", "EMP_CAR_REP" });
        set(100,
            { "EMP_SOC_ID", "EMP_AFF_DEPT_NAME", "EMP_ACC_DEPT_NAME", "EMP_JOB", "EMP_CNTRY_NAME", "EMP_PHONE_NO",
                "EMP_MOBIL_NO", "EMP_OFFIC_NO", "SCHS_MJR_SUBJ_NAME", "SCHS_SCHL_EDUC_NAME", "EMP_RLF_NAME",
                "EMP_MIL_EXEM_REAS", "EMP_CAR_OWN_REL_NAME" });
        set(110, { "EMP_RECOM_IO_TYPE" });
        set(120, { "EMP_E_NAME", "EMP_EMAIL" });
        set(150, { "EMP_DOM_ADDR1", "EMP_DOM_ADDR2", "EMP_ADDR1", "EMP_ADDR2" });
        return w;
    }();
    // Fields without an entry, such as EMP_ENT_DATE, get a width of 80, so a new field works
    // without being listed.
    return widths.value(field, 80);
}

// Name columns of codes: the common-code group and the code column.
const QHash<QString, QPair<QString, QString>> &codeNames()
{
    static const QHash<QString, QPair<QString, QString>> map = [] {
        QHash<QString, QPair<QString, QString>> m;
        auto add = [&m](const char *field, const char *head, const char *code = nullptr) {
            QString f = QString::fromLatin1(field);
            // Without an explicit column the last four letters, NAME, are replaced by CODE:
            // EMP_KIND_NAME becomes EMP_KIND_CODE. A field that does not end in NAME would need
            // its column passed in.
            QString c = code ? QString::fromLatin1(code) : f.left(f.size() - 4) + QStringLiteral("CODE");
            m.insert(f, { QString::fromLatin1(head), c });
        };
        add("EMP_KIND_NAME", "Q001");
        add("EMP_POS_NAME", "Q005");
        add("EMP_CLS_NAME", "Q006");
        add("EMP_DUTY_NAME", "Q008");
        add("EMP_WORK_NAME", "Q009");
        add("EMP_WORK_GRP_NAME", "Q043");
        add("EMP_WORK_GRP_DUTY_NAME", "Q044");
        add("EMP_ENT_NAME", "Q010");
        add("EMP_CNTRY_NAME", "Z0001");
        add("EMP_FAM_HEAD_REL_NAME", "Q011");
        add("EMP_ABODE_NAME", "Q012");
        add("EMP_RELIG_NAME", "Q013");
        // Hobby and speciality share one code group but read different columns, EMP_HOBBY_CODE and
        // EMP_SPC_CODE.
        add("EMP_HOBBY_NAME", "Q014");
        add("EMP_SPC_NAME", "Q014");
        add("EMP_SCH_NAME", "Q028");
        add("EMP_RECOM_REL_NAME", "Q016");
        add("EMP_RECOM_JOB_NAME", "Q029");
        add("EMP_RLF_NAME", "Q017");
        add("EMP_RLF_REL_NAME", "Q018");
        add("EMP_OBS_GRADE_NAME", "Q019");
        add("EMP_MIL_NAME", "Q020");
        add("EMP_MIL_STAT_NAME", "Q021");
        add("EMP_MIL_ARMY_NAME", "Q022");
        add("EMP_MIL_BRNCH_NAME", "Q023");
        add("EMP_MIL_MOS_NAME", "Q024");
        add("EMP_MIL_GRADE_NAME", "Q025");
        add("EMP_MIL_REAS_NAME", "Q026");
        add("EMP_CAR_OWN_REL_NAME", "Q027");
        add("EMP_HLTH_CLR_BLIND_NAME", "Q037");
        add("EMP_HLTH_BLOOD_NAME", "Q038");
        return m;
    }();
    return map;
}

// Builds a CASE without ELSE, so a NULL or a code outside the pairs shows as NULL. The texts go
// between quotes unescaped, so the pairs must be constants without a quote character.
QString decode(const QString &column, std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QString out = QStringLiteral("CASE A.") + column;
    for (const auto &[code, name] : pairs)
        out += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromLatin1(code), QString::fromUtf8(name));
    return out + QStringLiteral(" END");
}

// Finds the SQL of a field by trying the special cases first and falling back to the plain column.
// The result refers to the employee as A, the alias BuildListQuery gives QA010MS.
QString expressionOf(const QString &field, const QString &todayLiteral)
{
    if (const auto code = codeNames().find(field); code != codeNames().end())
        return CodeNameSQL(code->first, SqlExpr(QStringLiteral("A.") + code->second));
    if (field == u"AGE")
        return EmpExtraColumnSQL(0, QStringLiteral("A"));
    if (field == u"EMP_AFF_TEAM_NAME")
        return EmpExtraColumnSQL(8, QStringLiteral("A"));
    if (field == u"SCHS_NAME")
        return EmpExtraColumnSQL(5, QStringLiteral("A"));
    if (field == u"SCHS_MJR_SUBJ_NAME")
        return EmpExtraColumnSQL(6, QStringLiteral("A"));
    if (field == u"SCHS_SCHL_EDUC_NAME")
        return EmpExtraColumnSQL(7, QStringLiteral("A"));
    // The department is named as of the retirement date for those who have one and as of today for
    // the others, so a later renaming does not change a former employee's department.
    const SqlExpr asOf(QStringLiteral("COALESCE(A.EMP_RET_DATE, %1)").arg(todayLiteral));
    if (field == u"EMP_AFF_DEPT_NAME")
        return DeptPathSQL(SqlExpr("A.EMP_AFF_DEPT_CODE"), asOf, QStringLiteral("R_NAME"));
    if (field == u"EMP_ACC_DEPT_NAME")
        return DeptPathSQL(SqlExpr("A.EMP_ACC_DEPT_CODE"), asOf, QStringLiteral("R_NAME"), true);
    // Shows the first ten characters followed by a fixed row of asterisks, whatever the length of
    // the rest. The field is handled before the personal fields below and is therefore missing
    // from their list.
    if (field == u"EMP_DOM_ADDR1")
        return QStringLiteral("SUBSTR(FN_ZA010MS_04(A.EMP_DOM_ADDR1), 1, 10) || '*******'");
    static const QSet<QString> personal = names({ "EMP_SOC_ID", "EMP_DOM_ADDR2", "EMP_ADDR1", "EMP_ADDR2",
        "EMP_PHONE_NO", "EMP_MOBIL_NO", "EMP_OFFIC_NO", "EMP_EMAIL" });
    // These columns are read through the same function that BuildListQuery applies to EMP_SOC_ID
    // when it searches by resident number.
    if (personal.contains(field))
        return QStringLiteral("FN_ZA010MS_04(A.%1)").arg(field);
    const QString decoded = FieldDecodeSQL(field);
    // A result equal to the field name is a signal: BuildListQuery then writes A.field without an
    // alias.
    return decoded.isEmpty() ? field : decoded;
}

// `kind` tells the two ends of a range apart: the callers here pass 2 for a From date and 3 for a
// To date.
QString dateOr(const QString &typed, int kind)
{
    return DateOrDefault(insa::sqltext::normalizedDate(typed), kind);
}

// Last year: the year of the date 365 days before today.
int lastYear(const QString &today)
{
    // `today` must be an ISO date. For 2025-03-10 the result is 2024.
    return QDate::fromString(today, Qt::ISODate).addDays(-365).year();
}

} // namespace catalogue_detail

using namespace catalogue_detail;

// Returns an empty string for a field that needs no decoding; expressionOf depends on this to fall
// back to the plain column.
QString FieldDecodeSQL(const QString &field)
{
    if (field == u"EMP_SEX_TYPE")
        return decode(field, { { "M", "남" }, { "F", "여" } });
    if (field == u"EMP_BIRTH_TYPE")
        return decode(field, { { "1", "음력" }, { "2", "양력" } });
    if (field == u"EMP_CNTRY_IO_TYPE")
        return decode(field, { { "I", "내국인" }, { "O", "외국인" } });
    if (field == u"EMP_MARRY_TYPE")
        return decode(field, { { "1", "미혼" }, { "2", "기혼" } });
    if (field == u"EMP_HOUSE_HOLD_TYPE")
        return decode(field, { { "1", "미대상" }, { "2", "대상" } });
    if (field == u"EMP_CON_TERM")
        return decode(field, { { "1", "3개월" }, { "2", "6개월" }, { "3", "9개월" }, { "4", "12개월" } });
    if (field == u"EMP_RECOM_IO_TYPE")
        return decode(field, { { "I", "사내" }, { "O", "사외" }, { "X", "없음" } });
    // The part from position 6 is MM-DD, so a year counts only once the anniversary is reached.
    // For a start on 2015-07-01 the result is 8년 on 2024-06-30 and 9년 on 2024-07-01. Without a
    // start date it is NULL.
    if (field == u"EMP_WORK_BGN_YEAR")
        // Whole years of service up to the server's date, followed by 년.
        return QStringLiteral(
            "CASE WHEN A.EMP_WORK_BGN_DATE IS NULL THEN NULL ELSE CAST(CAST(SUBSTR(SYS_DATE(), 1, 4) AS INTEGER)"
            " - CAST(SUBSTR(A.EMP_WORK_BGN_DATE, 1, 4) AS INTEGER)"
            " - CASE WHEN SUBSTR(SYS_DATE(), 6, 5) < SUBSTR(A.EMP_WORK_BGN_DATE, 6, 5) THEN 1 ELSE 0 END"
            " AS VARCHAR(4)) || '년' END");
    return QString();
}

QVector<CatalogueEntry> catalogue(const QString &today)
{
    // The date becomes part of the SQL text of the entries, so a catalogue kept past midnight
    // still names departments as of the day it was built.
    const QString todayLiteral = insa::sqltext::dateLiteral(today);
    QVector<CatalogueEntry> out;
    for (const Caption &c : kCaptions) {
        CatalogueEntry e;
        e.field = QString::fromLatin1(c.field);
        e.caption = QString::fromUtf8(c.caption);
        e.fixed = fixedFields().contains(e.field);
        // Fixed fields start out selected as well, so the selection shown agrees with the
        // statement that is built.
        e.selected = e.fixed || defaultFields().contains(e.field);
        e.sql = expressionOf(e.field, todayLiteral);
        e.width = widthOf(e.field);
        e.align = leftAligned().contains(e.field) ? u'L' : u'C';
        out << e;
    }
    return out;
}

// The select list, the joins and the conditions are appended in that order to one text, while the
// parameters are collected beside it. A parameter belonging to an optional block or condition is
// added only together with the SQL that names it.
ListQuery BuildListQuery(
    const QVector<CatalogueEntry> &entries, int blocks, const Search &search, const QString &today, db::Engine engine)
{
    ListQuery q;
    // Pay is shown only for the stay code "01". The bit is cleared in the local copy at the start,
    // so the select list and the join further down agree.
    if (search.stayCode != u"01")
        blocks &= ~BlockPay;
    // Each call describes a column that the block has just added to the select list; the field
    // must be spelled like the SQL name there.
    auto column = [&q](const char *field, const char *caption, QChar align, int width) {
        q.columns << ListColumn { QString::fromLatin1(field), QString::fromUtf8(caption), width, align };
    };

    // These leading columns are returned with each row but get no ListColumn. The names
    // B.DEPT_CODE and so on depend on the department join below.
    QString sql = QStringLiteral("select B.BGN_DATE, B.SORT_ORD, B.DEPT_CODE, B.DEPT_NAME, A.EMP_POS_CODE,\n");
    for (const CatalogueEntry &e : entries) {
        if (!e.selected && !e.fixed)
            continue;
        // In both forms the result column is called e.field: a plain column keeps its own name and
        // an expression gets the field as its alias.
        sql += e.sql == e.field ? QStringLiteral("       A.%1,\n").arg(e.field)
                                : QStringLiteral("       %1 %2,\n").arg(e.sql, e.field);
        q.columns << ListColumn { e.field, e.caption, e.width, e.align };
    }
    if (blocks & BlockPromotion) {
        sql += QStringLiteral("       C.ANN_DATE, C.ANN_NAME,\n");
        column("ANN_DATE", "발령일자", u'C', 70);
        column("ANN_NAME", "발령구분", u'L', 80);
    }
    if (blocks & BlockPay) {
        sql += QStringLiteral("       D.A001, D.B001, D.B002, D.B004, D.B013, D.B018, D.B025, D.OTH_AMT,\n");
        column("A001", "기본급", u'R', 70);
        column("B001", "직책수당", u'R', 70);
        column("B002", "개발수당", u'R', 70);
        column("B004", "교통보조", u'R', 70);
        column("B013", "업무수당", u'R', 80);
        column("B018", "조정수당", u'R', 80);
        column("B025", "상여가급", u'R', 80);
        column("OTH_AMT", "기타수당", u'R', 80);
    }
    if (blocks & BlockCareer) {
        sql += QStringLiteral("       E.CARE_COMP_NAME, E.CARE_YEAR,\n");
        column("CARE_COMP_NAME", "회사명", u'L', 150);
        column("CARE_YEAR", "근무기간", u'C', 100);
    }
    if (blocks & BlockIncome) {
        sql += QStringLiteral("       F.PAY_ALLW_TOT_AMT, F.ALLW_TAX_AMT,\n");
        column("PAY_ALLW_TOT_AMT", "전년도지급총액  (비과세포함)", u'R', 100);
        column("ALLW_TAX_AMT", "전년도지급총액  (비과세미포함)", u'R', 100);
    }
    if (blocks & BlockHealth) {
        sql += QStringLiteral("       G.MEXA_DATE, G.MEXA_RESULT,\n");
        column("MEXA_DATE", "검진일자", u'C', 70);
        column("MEXA_RESULT", "검진결과", u'L', 80);
    }
    if (blocks & BlockLateness) {
        sql += QStringLiteral("       H.WORK_KIND_02, H.WORK_KIND_03,\n");
        column("WORK_KIND_02", "지각", u'C', 70);
        column("WORK_KIND_03", "조퇴", u'C', 80);
    }
    // The pieces above end in a comma, so this constant closes the list whichever columns and
    // blocks were chosen.
    sql += QStringLiteral("       ' ' TMP\n  from QA010MS A\n");

    // The department version valid at the retirement date, or today for serving employees.
    sql += QStringLiteral("  left join ") + DeptAsOfSQL(QStringLiteral("X"), false, true)
        + QStringLiteral(" B\n    on B.DEPT_CODE = A.EMP_AFF_DEPT_CODE\n"
                         "   and B.BGN_DATE <= COALESCE(A.EMP_RET_DATE, :pSYSDATE)\n"
                         "   and B.END_DATE >= COALESCE(A.EMP_RET_DATE, :pSYSDATE)\n");

    // Used twice in the pay block: as the filter for the single items and, negated, for OTH_AMT.
    // A002 and B009 have no column of their own, but being listed here keeps them out of the sum
    // of the others.
    static const char kPayCodes[] = "'A001', 'A002', 'B001', 'B002', 'B004', 'B009', 'B013', 'B018', 'B025'";
    // M finds each employee's latest date and highest ANN_SEQ_NO among the codes 02 to 05, and the
    // order shown must match both. The outer left join keeps employees who have no such order,
    // with empty columns.
    if (blocks & BlockPromotion)
        sql += QStringLiteral(
            "  left join (select H.EMP_NO EMP_NO2, H.ANN_DATE, %1 ANN_NAME\n"
            "               from QA140HS H\n"
            "               join (select EMP_NO, MAX(ANN_DATE) LAST_DATE, MAX(ANN_SEQ_NO) LAST_SEQ\n"
            "                       from QA140HS where ANN_CODE in ('02', '03', '04', '05')\n"
            "                      group by EMP_NO) M\n"
            "                 on M.EMP_NO = H.EMP_NO and M.LAST_DATE = H.ANN_DATE and M.LAST_SEQ = H.ANN_SEQ_NO) C\n"
            "    on C.EMP_NO2 = A.EMP_NO\n")
                   .arg(CodeNameSQL(QStringLiteral("Q041"), SqlExpr("H.ANN_CODE")));
    if (blocks & BlockPay) {
        auto maxOf = [](const char *code) {
            // The code serves as both filter and column name, for instance MAX(CASE WHEN ALLW_CODE
            // = 'A001' THEN PALW_AMT END) A001. There is no ELSE, so a missing item is NULL and
            // not 0.
            return QStringLiteral("MAX(CASE WHEN ALLW_CODE = '%1' THEN PALW_AMT END) %1").arg(QLatin1String(code));
        };
        // A stored basic pay of 0 is replaced by the amount from basicPaySql, except for employees
        // with stay code 02; a missing one stays NULL. P takes allowances without an end date or
        // with today inside their period, and the highest amount if several apply. The nine
        // placeholders are filled in a single call, so inserted SQL is not searched for
        // placeholders again.
        sql += QStringLiteral(
            "  left join (select P.EMP_NO EMP_NO3,\n"
            "                    CASE WHEN P.A001 = 0 THEN (select %9 from QA010MS E\n"
            "                                                where E.EMP_NO = P.EMP_NO and E.EMP_STAY_CODE <> '02')\n"
            "                         ELSE P.A001 END A001,\n"
            "                    P.B001, P.B002, P.B004, P.B013, P.B018, P.B025, O.OTH_AMT\n"
            "               from (select EMP_NO, %1, %2, %3, %4, %5, %6, %7\n"
            "                       from QD041DT\n"
            "                      where PAY_CODE = '01' and ALLW_CODE in (%8)\n"
            "                        and (PALW_END_DATE is null\n"
            "                             or (PALW_BGN_DATE <= :pSYSDATE and PALW_END_DATE >= :pSYSDATE))\n"
            "                      group by EMP_NO) P\n"

            "               left join (select EMP_NO, SUM(PALW_AMT) OTH_AMT from QD041DT\n"
            "                           where PAY_CODE = '01' and ALLW_CODE not in (%8)\n"
            "                           group by EMP_NO) O on O.EMP_NO = P.EMP_NO) D\n"
            "    on D.EMP_NO3 = A.EMP_NO\n")
                   .arg(maxOf("A001"), maxOf("B001"), maxOf("B002"), maxOf("B004"), maxOf("B013"), maxOf("B018"),
                       maxOf("B025"), QLatin1String(kPayCodes),
                       procs::payroll::basicPaySql(engine, QStringLiteral("E.EMP_NO"), QStringLiteral(":pSYSDATE")));
    }
    // Shows one earlier employer, the one with the longest time; on a tie the later entry date
    // wins. With rows of 2, 5 and 5 years it is the later of the two fives, followed by 등 because
    // there is more than one row. Employees whose years add up to less than 1 get nothing. The
    // alias G inside is local to this subquery and is not the G of the health block.
    if (blocks & BlockCareer)
        sql += QStringLiteral(
            "  left join (select R.EMP_NO EMP_NO4,\n"
            "                    CASE WHEN G.CNT > 1 THEN TRIM(R.CARE_COMP_NAME) || ' 등' ELSE R.CARE_COMP_NAME END"
            " CARE_COMP_NAME,\n"
            "                    R.CARE_YEAR\n"
            "               from QA040MS R\n"
            "               join (select EMP_NO, COUNT(*) CNT, SUM(CARE_YEAR) TOTAL from QA040MS group by EMP_NO) G\n"
            "                 on G.EMP_NO = R.EMP_NO\n"
            "              where G.TOTAL >= 1 and R.CARE_YEAR is not null\n"
            "                and not exists (select 1 from QA040MS R2\n"
            "                                 where R2.EMP_NO = R.EMP_NO\n"
            "                                   and (R2.CARE_YEAR > R.CARE_YEAR\n"
            "                                        or (R2.CARE_YEAR = R.CARE_YEAR"
            " and R2.CARE_ENT_DATE > R.CARE_ENT_DATE)))) E\n"
            "    on E.EMP_NO4 = A.EMP_NO\n");
    // T is the total paid in the year and L the part made up of items with ALLW_FTAX_YN = 'N'.
    // They are joined inner, so an employee without such items gets neither amount. PAY_CODE is
    // compared as text, which relies on codes of two digits.
    if (blocks & BlockIncome)
        sql += QStringLiteral(
            "  left join (select T.EMP_NO EMP_NO5, T.PAY_ALLW_TOT_AMT, L.ALLW_TAX_AMT\n"
            "               from (select EMP_NO, SUM(PAY_ALLW_TOT_AMT) PAY_ALLW_TOT_AMT from QD110MS\n"
            "                      where PAY_YM >= :pINCOME_FROM and PAY_YM <= :pINCOME_TO and PAY_CODE <= '10'\n"
            "                      group by EMP_NO) T\n"
            "               join (select X.EMP_NO, SUM(X.ALLW_AMT) ALLW_TAX_AMT\n"
            "                       from QD111DT X join QD020MS I on I.ALLW_CODE = X.ALLW_CODE\n"
            "                      where X.PAY_YM >= :pINCOME_FROM and X.PAY_YM <= :pINCOME_TO\n"
            "                        and X.PAY_CODE <= '10' and I.ALLW_FTAX_YN = 'N'\n"
            "                      group by X.EMP_NO) L on L.EMP_NO = T.EMP_NO) F\n"
            "    on F.EMP_NO5 = A.EMP_NO\n");
    // Picks the row with the latest first examination. The second examination's date and result
    // take precedence where present, each on its own: a second date without a second result
    // appears beside the first result.
    if (blocks & BlockHealth)
        sql += QStringLiteral(
            "  left join (select K.EMP_NO EMP_NO6, COALESCE(K.MEXA_2_DATE, K.MEXA_1_DATE) MEXA_DATE,\n"
            "                    COALESCE(K.MEXA_RESULT2, K.MEXA_RESULT1) MEXA_RESULT\n"
            "               from QA180DT K\n"
            "              where K.MEXA_1_DATE = (select MAX(K2.MEXA_1_DATE) from QA180DT K2"
            " where K2.EMP_NO = K.EMP_NO)) G\n"
            "    on G.EMP_NO6 = A.EMP_NO\n");
    // Counts the days of each kind in the period bound below. An employee with neither kind has no
    // row here, so the columns are NULL and not 0.
    if (blocks & BlockLateness)
        sql += QStringLiteral("  left join (select EMP_NO EMP_NO7,\n"
                              "                    SUM(CASE WHEN WORK_KIND = '02' THEN 1 ELSE 0 END) WORK_KIND_02,\n"
                              "                    SUM(CASE WHEN WORK_KIND = '03' THEN 1 ELSE 0 END) WORK_KIND_03\n"
                              "               from QB040MS\n"
                              "              where WORK_DATE >= :pLATE_FROM and WORK_DATE <= :pLATE_TO\n"
                              "                and WORK_KIND in ('02', '03')\n"
                              "              group by EMP_NO) H\n"
                              "    on H.EMP_NO7 = A.EMP_NO\n");

    // A missing EMP_RET_BGN_DATE is replaced by a far later date for the lower bound and a far
    // earlier one for the upper, so that such employees are not lost from the list.
    // EMP_WORK_BGN_DATE has no such substitute: without it the BETWEEN is not true and the
    // employee is left out.
    sql += QStringLiteral(" where A.EMP_WORK_BGN_DATE between :pEMP_WORK_BGN_DATE_From and :pEMP_WORK_BGN_DATE_To\n"
                          "   and COALESCE(A.EMP_RET_BGN_DATE, '2100-01-01') >= :pEMP_RET_BGN_DATE_From\n"
                          "   and COALESCE(A.EMP_RET_BGN_DATE, '1900-01-01') <= :pEMP_RET_BGN_DATE_To\n");
    // Bound once though the name occurs several times, in the department join and in the pay
    // block.
    q.params << qMakePair(QStringLiteral("pSYSDATE"), today);
    q.params << qMakePair(QStringLiteral("pEMP_WORK_BGN_DATE_From"), dateOr(search.workBgnFrom, 2));
    q.params << qMakePair(QStringLiteral("pEMP_WORK_BGN_DATE_To"), dateOr(search.workBgnTo, 3));
    q.params << qMakePair(QStringLiteral("pEMP_RET_BGN_DATE_From"), dateOr(search.retBgnFrom, 2));
    q.params << qMakePair(QStringLiteral("pEMP_RET_BGN_DATE_To"), dateOr(search.retBgnTo, 3));

    // Prefix matches; an empty search field sets no condition.
    auto prefix = [&](const QString &expr, const QString &param, const QString &value) {
        // Returning here leaves out both the condition and its parameter, which keeps the
        // statement and the parameter list in step.
        if (value.isEmpty())
            return;
        // The pattern from likePrefix and the escape clause belong together; using one without the
        // other would change how special characters in the typed text are matched.
        sql += QStringLiteral("   and %1 like :%2 ").arg(expr, param) + QLatin1String(db::kLikeEscape) + u'\n';
        q.params << qMakePair(param, db::likePrefix(value));
    };
    // The number is searched without its hyphen. One that CheckResidentNo does not accept becomes
    // empty and so sets no condition, instead of producing an empty list.
    const QString socId = CheckResidentNo(search.socId, false) ? QString(search.socId).remove(u'-') : QString();
    prefix(QStringLiteral("A.EMP_NO"), QStringLiteral("pEMP_NO"), search.empNo);
    prefix(QStringLiteral("FN_ZA010MS_04(A.EMP_SOC_ID)"), QStringLiteral("pEMP_SOC_ID"), socId);
    prefix(QStringLiteral("A.EMP_K_NAME"), QStringLiteral("pEMP_K_NAME"), search.kName);
    prefix(QStringLiteral("A.EMP_KIND_CODE"), QStringLiteral("pEMP_KIND_CODE"), search.kindCode);
    prefix(QStringLiteral("A.EMP_POS_CODE"), QStringLiteral("pEMP_POS_CODE"), search.posCode);
    prefix(QStringLiteral("A.EMP_CLS_CODE"), QStringLiteral("pEMP_CLS_CODE"), search.clsCode);
    // A missing step is compared as a single blank, so the condition does not become NULL for
    // these employees.
    prefix(QStringLiteral("COALESCE(A.EMP_SAL_CLS_CODE, ' ')"), QStringLiteral("pEMP_SAL_CLS_CODE"), search.salClsCode);
    if (!search.deptCode.isEmpty()) {
        // The chosen department and everything below it; only employees with a department row.
        sql += QStringLiteral("   and B.R_CODE like :pR_CODE ") + QLatin1String(db::kLikeEscape) + u'\n';
        // The condition depends on deptCode but the pattern comes from deptPath, so a caller that
        // sets one must set the other. The path works as a prefix because R_CODE of a lower
        // department starts with that of the department above it.
        q.params << qMakePair(QStringLiteral("pR_CODE"), db::likePrefix(search.deptPath));
    }
    // "01" means everyone except code 02, so it is an inequality and not a match on 01 itself.
    // Other values match as a prefix, and an empty one sets no condition.
    if (search.stayCode == u"01") {
        sql += QStringLiteral("   and A.EMP_STAY_CODE <> '02'\n");
    } else {
        prefix(QStringLiteral("A.EMP_STAY_CODE"), QStringLiteral("pEMP_STAY_CODE"), search.stayCode);
        // The retirement period applies only when code 02 is chosen; for other choices the two
        // dates are ignored and their parameters are not added.
        if (search.stayCode == u"02") {
            sql += QStringLiteral("   and A.EMP_RET_DATE between :pEMP_RET_DATE_From and :pEMP_RET_DATE_To\n");
            q.params << qMakePair(QStringLiteral("pEMP_RET_DATE_From"), dateOr(search.retFrom, 2));
            q.params << qMakePair(QStringLiteral("pEMP_RET_DATE_To"), dateOr(search.retTo, 3));
        }
    }
    const int year = lastYear(today);
    if (blocks & BlockIncome) {
        // Calendar year as pay months: for 2024 the range is 202401 to 202412.
        q.params << qMakePair(QStringLiteral("pINCOME_FROM"), QStringLiteral("%1").arg(year) + QStringLiteral("01"));
        q.params << qMakePair(QStringLiteral("pINCOME_TO"), QStringLiteral("%1").arg(year) + QStringLiteral("12"));
    }
    if (blocks & BlockLateness) {
        // The lateness year runs from mid-December to mid-December: for 2024 it is 2023-12-16 to
        // 2024-12-15, both days included.
        q.params << qMakePair(QStringLiteral("pLATE_FROM"), QStringLiteral("%1-12-16").arg(year - 1));
        q.params << qMakePair(QStringLiteral("pLATE_TO"), QStringLiteral("%1-12-15").arg(year));
    }
    // Employees without a department row come last, as on the original database.
    sql += QStringLiteral(" order by CASE WHEN B.SORT_ORD IS NULL THEN 1 ELSE 0 END, B.SORT_ORD, B.BGN_DATE desc,"
                          " B.DEPT_CODE, A.EMP_POS_CODE, A.EMP_K_NAME, A.EMP_NO");
    q.sql = sql;
    return q;
}

} // namespace insa::stafflist
