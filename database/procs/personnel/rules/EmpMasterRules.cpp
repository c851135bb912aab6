/*
 * Checks the input of the employee master's pages and works out birth dates, employee numbers and
 * row numbers. The two Check functions read the controls through the ControlText callback and send
 * their conditions through one Checks object, which counts the steps and keeps the first failure
 * as the Refusal. The order and number of checks are therefore part of the result. For a new
 * employee, EmpNoPrefix gives the prefix, and InsertUnderNewEmpNo takes a number from NextEmpNo
 * and repeats the caller's insert on a duplicate key. NextSeqNo numbers the rows that belong to
 * one employee.
 */
#include "database/procs/personnel/rules/EmpMasterRules.h"

#include "framework/lib/Validation.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::personnel {

namespace {

// The digits of a date or year-month as typed, for comparing two of them.
QString datePart(const QString &text)
{
    // Blanks, dashes, underscores and slashes go, so '2024-03-05' and '2024/03/05' both become
    // '20240305'. Such texts sort as their dates do, provided both sides have the same number of
    // digits. A field holding nothing but separators becomes empty.
    QString s = text;
    s.remove(u' ').remove(u'-').remove(u'_').remove(u'/');
    return s;
}

// The checks of one page in order; the first failing one is kept.
class Checks
{
public:
    // Keeps a reference to the callback, not a copy, so the ControlText must outlive this object.
    explicit Checks(const ControlText &text)
        : m_text(text)
    {
    }

    QString operator()(const QString &control) const { return m_text(control); }
    QString trimmed(const QString &control) const { return m_text(control).trimmed(); }

    // One check: it fails when `failing` holds.
    Checks &check(bool failing, const QString &control, const QString &message)
    {
        // Counted before the test, so the first check is step 1 and 0 remains for a page that
        // passed. A failure does not end the run: later checks still count, but the result is
        // already taken. If steps 2 and 5 both fail, the result is step 2.
        ++m_step;
        if (failing && !m_result.failed())
            m_result = Refusal { control, message, m_step };
        return *this;
    }
    Checks &empty(const QString &control, const QString &message)
    {
        return check(trimmed(control).isEmpty(), control, message);
    }
    Checks &date(const QString &control, bool emptyAllowed, const QString &message)
    {
        return check(!IsValidDate(m_text(control), emptyAllowed), control, message);
    }
    // A common code: exactly two characters.
    Checks &code(const QString &control, const QString &message)
    {
        return check(trimmed(control).size() != 2, control, message);
    }
    // A code of a reference list (schools, majors, certificates), up to ten characters.
    Checks &reference(const QString &control, const QString &message)
    {
        return check(trimmed(control).isEmpty(), control, message);
    }
    Checks &number(const QString &control, int flags, const QString &message)
    {
        return check(!IsNumber(m_text(control).trimmed(), flags), control, message);
    }
    // `later` given and before `earlier`.
    Checks &order(const QString &earlier, const QString &later, bool laterMayBeEmpty, const QString &message)
    {
        // Compared as text, which is date order for full dates. Equal dates pass. An empty later
        // date passes only with laterMayBeEmpty; without it, a given earlier date is greater than
        // the empty text and the check fails. The refusal names the later control.
        const QString a = datePart(m_text(earlier));
        const QString b = datePart(m_text(later));
        return check(!(laterMayBeEmpty && b.isEmpty()) && a > b, later, message);
    }
    // Steps that do not apply still count, so that the steps keep their numbers.
    Checks &skip(int steps)
    {
        // The number must equal the count of checks left out, or the following steps are
        // misnumbered.
        m_step += steps;
        return *this;
    }
    Refusal result() const { return m_result; }

private:
    const ControlText &m_text;
    Refusal m_result;
    // Checks made or skipped so far.
    int m_step = 0;
};

QString msg(const char *text)
{
    return QString::fromUtf8(text);
}

// Ten steps whichever branches run: 1 to 3 for the graduation month and level, 4 to 6 for the
// school, 7 to 9 for the major, and 10 for before or after joining.
void checkSchooling(Checks &c)
{
    const QString gra = QStringLiteral("dedSchsSCHS_GRA_YM");
    // A year-month has no day, so '01' is added to make a full date that can be tested: '2020-02'
    // becomes '20200201'.
    c.check(!IsValidDate(datePart(c(gra)) + QStringLiteral("01"), false), gra, msg("졸업년월을 제대로 입력하세요."));
    // An entry month equal to the graduation month is refused too. An empty entry month sorts
    // before a given graduation month and passes.
    c.check(datePart(c(QStringLiteral("dedSchsSCHS_ENT_YM"))) >= datePart(c(gra)), gra,
        msg("졸업년월을 입학년월 보다 크게 입력하세요."));
    c.code(QStringLiteral("dedSchsSCHS_CODE"), msg("학력을 입력하세요."));
    // Tells whether a group was left blank as a whole. One filled control makes all three of its
    // group required.
    auto allEmpty = [&c](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (!c.trimmed(QString::fromLatin1(n)).isEmpty())
                return false;
        return true;
    };
    if (allEmpty({ "dedSchsSCHS_SCHL_CLAS_CODE", "dedSchsSCHS_SCHL_AREA_CODE", "dedSchsSCHS_SCHL_EDUC_CODE" })) {
        // Stands for the three checks of the other branch, so the major starts at step 7 either
        // way.
        c.skip(3);
    } else {
        c.code(QStringLiteral("dedSchsSCHS_SCHL_CLAS_CODE"), msg("학교종류를 입력하세요."));
        c.code(QStringLiteral("dedSchsSCHS_SCHL_AREA_CODE"), msg("학교지역를 입력하세요."));
        c.reference(QStringLiteral("dedSchsSCHS_SCHL_EDUC_CODE"), msg("학교를 입력하세요."));
    }
    if (allEmpty({ "dedSchsSCHS_MJR_CLAS_CODE", "dedSchsSCHS_MJR_COUR_CODE", "dedSchsSCHS_MJR_SUBJ_CODE" })) {
        c.skip(3);
    } else {
        c.code(QStringLiteral("dedSchsSCHS_MJR_CLAS_CODE"), msg("전공계열을 입력하세요."));
        c.reference(QStringLiteral("dedSchsSCHS_MJR_COUR_CODE"), msg("전공분류를 입력하세요."));
        c.reference(QStringLiteral("dedSchsSCHS_MJR_SUBJ_CODE"), msg("전공학과를 입력하세요."));
    }
    c.empty(QStringLiteral("cmbSchsSCHS_COMP_BA_TYPE"), msg("입사전후를 선택하세요."));
}

// Checks guarantee n in seven steps, so those of the second one follow as 8 to 14. The number is
// part of the control names and of each message: for 1, the type is read from cmbAssuASSU_1_TYPE.
void checkGuarantee(Checks &c, int n)
{
    const QString p = QStringLiteral("Assu") + QStringLiteral("ASSU_%1_").arg(n);
    const QString g = QStringLiteral("보증%1").arg(n);
    const QString kind = c.trimmed(QStringLiteral("cmb") + p + QStringLiteral("TYPE"));
    c.check(kind.isEmpty(), QStringLiteral("cmb") + p + QStringLiteral("TYPE"), g + msg("구분을 선택하세요."));
    c.empty(QStringLiteral("ded") + p + QStringLiteral("NAME"), g + msg("성명(보험사)을 입력하세요."));
    const QString soc = QStringLiteral("ded") + p + QStringLiteral("SOC_ID");
    // The resident number is tested for type 1 only. The type is part of the condition, not an if
    // around the check, so the step counts for other types as well.
    c.check(kind == QLatin1String("1") && !CheckResidentNo(c.trimmed(soc), true), soc,
        g + msg("주민번호를 제대로 입력하세요."));
    // The start may be left empty, the end may not.
    c.date(QStringLiteral("med") + p + QStringLiteral("BGN_DATE"), true, g + msg("시작일자를 제대로 입력하세요."));
    c.date(QStringLiteral("med") + p + QStringLiteral("END_DATE"), false, g + msg("만료일자를 제대로 입력하세요."));
    const int flags = NumNotEmpty | NumZeroAllowed | NumComma;
    c.number(QStringLiteral("ded") + p + QStringLiteral("TAX"), flags, g + msg("재산세(보험료)를 제대로 입력하세요."));
    c.number(QStringLiteral("ded") + p + QStringLiteral("AMT"), flags, g + msg("금액을 제대로 입력하세요."));
}

void checkTraining(Checks &c)
{
    c.date(QStringLiteral("medEducEDUC_BGN_DATE"), false, msg("시작일자를 제대로 입력하세요."));
    c.date(QStringLiteral("medEducEDUC_END_DATE"), false, msg("종료일자를 제대로 입력하세요."));
    c.order(QStringLiteral("medEducEDUC_BGN_DATE"), QStringLiteral("medEducEDUC_END_DATE"), false,
        msg("종료일자를 시작일자 보다 크게 입력하세요."));
    c.empty(QStringLiteral("cmbEducEDUC_TYPE"), msg("교육／훈련구분을 선택하세요."));
    c.code(QStringLiteral("dedEducEDUC_COUR_CODE"), msg("교육과정을 입력하세요."));
    c.empty(QStringLiteral("cmbEducEDUC_IO_TYPE"), msg("내／외부구분을 선택하세요."));
    c.number(QStringLiteral("dedEducEDUC_EXP"), NumComma, msg("교육비를 제대로 입력하세요."));
    // The refund: both empty, or a valid date with an amount.
    const QString date = QStringLiteral("medEducEDUC_RETN_DATE");
    const QString amount = QStringLiteral("dedEducEDUC_RETN_AMT");
    // A date field with nothing but separators counts as empty. When both refund fields are empty,
    // the function returns without skip(); that shifts no number, because the refund is the last
    // step.
    const bool noDate = datePart(c(date)).isEmpty();
    const bool noAmount = c.trimmed(amount).isEmpty();
    if (noDate && noAmount)
        return;
    // One step in either branch. The amount is looked at only after a valid date; an amount
    // without a date, or with a bad one, is refused at the date control.
    if (!noDate && IsValidDate(c(date), false))
        c.number(amount, NumNotEmpty | NumComma, msg("환급금을 제대로 입력하세요."));
    else
        c.check(true, date, msg("환급일자를 제대로 입력하세요."));
}

} // namespace

// Makes the same 17 checks on each call: the conditions sit inside the tests, so no step drops
// out. A check inserted in the middle would shift the step numbers that the save relies on for its
// defaults.
Refusal CheckEmpBasics(const ControlText &text)
{
    Checks c(text);
    // Being hired makes the accounting department, the three dates of joining, service and
    // retirement reckoning, and the country required. Job 81 does the same for the duty and the
    // work group.
    const bool hired = text(QStringLiteral("@HIRED")) == QLatin1String("Y");
    const bool job81 = text(QStringLiteral("@STORED_JOB")) == QLatin1String("81");
    c.empty(QStringLiteral("edtEmpEMP_K_NAME"), msg("성명(한글)을 입력하세요."));
    const QString old = c.trimmed(QStringLiteral("edtEmpEMP_OLD_EMP_NO"));
    // The raw text tells whether the field was filled, the trimmed one whether it has eight
    // characters. An empty field passes, but one holding only blanks is refused.
    c.check(!text(QStringLiteral("edtEmpEMP_OLD_EMP_NO")).isEmpty() && old.size() != 8,
        QStringLiteral("edtEmpEMP_OLD_EMP_NO"), msg("구사번(8자리)을 제대로 입력하세요."));
    c.check(job81 && c.trimmed(QStringLiteral("edtEmpEMP_WORK_GRP_DUTY_CODE")).isEmpty(),
        QStringLiteral("edtEmpEMP_WORK_GRP_DUTY_CODE"), msg("근무조직책을 입력하세요."));
    c.check(job81 && c.trimmed(QStringLiteral("edtEmpEMP_WORK_GRP_CODE")).isEmpty(),
        QStringLiteral("edtEmpEMP_WORK_GRP_CODE"), msg("근무조를 입력하세요."));
    c.check(hired && c.trimmed(QStringLiteral("edtEmpEMP_ACC_DEPT_CODE")).size() != 4,
        QStringLiteral("edtEmpEMP_ACC_DEPT_CODE"), msg("회계부서를 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_GRP_ENT_DATE"), !hired, msg("그룹입사일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_WORK_BGN_DATE"), !hired, msg("근속시작일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_RET_BGN_DATE"), !hired, msg("퇴직기산일을 제대로 입력하세요."));
    const QString start = c.trimmed(QStringLiteral("medEmpEMP_WORK_BGN_DATE"));
    const QString reckoning = c.trimmed(QStringLiteral("medEmpEMP_RET_BGN_DATE"));
    // The reckoning date may equal the start of service but not precede it: 20200302 against
    // 20200301 fails. If the start itself was invalid, step 7 has already failed and remains the
    // result.
    c.check(hired && datePart(start) > datePart(reckoning), QStringLiteral("medEmpEMP_RET_BGN_DATE"),
        msg("퇴직기산일(") + reckoning + msg(")을 근속시작일(") + start + msg(") 이후로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_PROBA_END_DATE"), true, msg("수습해지일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_CONT_BGN_DATE"), true, msg("계약시작일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_CONT_END_DATE"), true, msg("계약종료일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_BIRTH_DATE"), true, msg("생년월일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_MARRY_DATE"), true, msg("결혼기념일을 제대로 입력하세요."));
    c.check(hired && c.trimmed(QStringLiteral("edtEmpEMP_CNTRY_CODE")).isEmpty(),
        QStringLiteral("edtEmpEMP_CNTRY_CODE"), msg("국가를 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_MIL_ENT_DATE"), true, msg("입대일을 제대로 입력하세요."));
    c.date(QStringLiteral("medEmpEMP_MIL_END_DATE"), true, msg("전역일을 제대로 입력하세요."));
    return c.result();
}

// Chooses the checks by data name, and each list starts again at step 1. A name that matches no
// branch leaves step 0, which counts as passed, so a new list is unchecked until it gets a branch
// here.
Refusal CheckEmpTopic(const QString &dataName, const ControlText &text)
{
    Checks c(text);
    const QString n = dataName;
    // Puts control names together from prefix, data name and field: in Awrd2 the date is
    // medAwrd2AWRD_DATE. Awrd1, Awrd2, Park1 and Park2 thus share the AWRD_ fields but read
    // different controls.
    auto name = [&n](const char *prefix, const char *field) -> QString {
        return QString::fromLatin1(prefix) + n + QString::fromLatin1(field);
    };
    if (n == QLatin1String("Fam")) {
        c.empty(name("ded", "FAM_REL_CODE"), msg("관계를 입력하세요."));
        c.empty(name("ded", "FAM_NAME"), msg("성명을 입력하세요."));
    } else if (n == QLatin1String("Schs")) {
        checkSchooling(c);
    } else if (n == QLatin1String("Care")) {
        c.date(name("med", "CARE_ENT_DATE"), false, msg("입사일자를 제대로 입력하세요."));
        c.date(name("med", "CARE_RET_DATE"), false, msg("퇴사일자를 제대로 입력하세요."));
        c.order(name("med", "CARE_ENT_DATE"), name("med", "CARE_RET_DATE"), false,
            msg("퇴사일자를 입사일자 보다 크게 입력하세요."));
        c.empty(name("ded", "CARE_COMP_NAME"), msg("회사를 입력하세요."));
        c.number(name("ded", "CARE_SAL"), NumComma, msg("급여를 제대로 입력하세요."));
    } else if (n == QLatin1String("Lice")) {
        c.date(name("med", "LICE_DATE"), false, msg("취득일자를 제대로 입력하세요."));
        c.code(name("ded", "LICE_CLAS_CODE"), msg("자격/면허구분을 입력하세요."));
        c.reference(name("ded", "LICE_SPEC_CODE"), msg("자격/면허분야를 입력하세요."));
        c.reference(name("ded", "LICE_CERT_CODE"), msg("자격/면허를 입력하세요."));
        c.empty(name("cmb", "LICE_COMP_BA_TYPE"), msg("입사전후를 선택하세요."));
    } else if (n == QLatin1String("Lang")) {
        c.date(name("med", "LANG_DATE"), false, msg("평가일자를 제대로 입력하세요."));
        c.code(name("ded", "LANG_CODE"), msg("어학구분을 입력하세요."));
        c.empty(name("cmb", "LANG_COMP_BA_TYPE"), msg("입사전후를 선택하세요."));
    } else if (n == QLatin1String("Awrd1")) {
        c.date(name("med", "AWRD_DATE"), false, msg("상일자를 제대로 입력하세요."));
        c.code(name("ded", "AWRD_CODE"), msg("상구분을 입력하세요."));
    } else if (n == QLatin1String("Awrd2")) {
        c.date(name("med", "AWRD_DATE"), false, msg("벌일자를 제대로 입력하세요."));
        c.code(name("ded", "AWRD_CODE"), msg("벌구분을 입력하세요."));
        c.date(name("med", "AWRD_END_DATE"), true, msg("징계해제일자를 제대로 입력하세요."));
        // The release date is optional, so the comparison must be told as well; with false here,
        // an empty one would be refused after passing the date check.
        c.order(name("med", "AWRD_DATE"), name("med", "AWRD_END_DATE"), true,
            msg("징계해제일자를 벌일자 보다 크게 입력하세요."));
    } else if (n == QLatin1String("Park1")) {
        c.date(name("med", "AWRD_DATE"), false, msg("위반일자를 제대로 입력하세요."));
        c.code(name("ded", "AWRD_CODE"), msg("위반횟수를 입력하세요."));
    } else if (n == QLatin1String("Park2")) {
        c.date(name("med", "AWRD_DATE"), false, msg("발생일자를 제대로 입력하세요."));
        c.code(name("ded", "AWRD_CODE"), msg("구분을 입력하세요."));
    } else if (n == QLatin1String("Assu")) {
        checkGuarantee(c, 1);
        // The first guarantee is checked in any case, the second only when its type is 1 or 2.
        const QString second = c.trimmed(QStringLiteral("cmbAssuASSU_2_TYPE"));
        if (second == QLatin1String("1") || second == QLatin1String("2"))
            checkGuarantee(c, 2);
    } else if (n == QLatin1String("Educ")) {
        checkTraining(c);
    } else if (n == QLatin1String("Trip")) {
        c.date(name("med", "TRIP_BGN_DATE"), false, msg("출장시작일을 제대로 입력하세요."));
        c.date(name("med", "TRIP_END_DATE"), false, msg("출장종료일을 제대로 입력하세요."));
        c.order(name("med", "TRIP_BGN_DATE"), name("med", "TRIP_END_DATE"), false,
            msg("출장종료일을 출장시작일 보다 크게 입력하세요."));
        c.code(name("ded", "TRIP_CNTRY_CODE"), msg("출장국가를 입력하세요."));
        c.empty(name("ded", "TRIP_START_PLACE"), msg("출발지를 입력하세요."));
        c.empty(name("ded", "TRIP_PLACE"), msg("출장지를 입력하세요."));
        c.empty(name("ded", "TRIP_AIM"), msg("출장목적을 입력하세요."));
        c.number(name("ded", "TRIP_DAY"), 0, msg("출장일수를 제대로 입력하세요."));
        c.number(name("ded", "TRIP_EXP"), NumComma, msg("츨장비를 제대로 입력하세요."));
    } else if (n == QLatin1String("Luni")) {
        c.date(name("med", "LUNI_BGN_DATE"), false, msg("시작일자를 제대로 입력하세요."));
        c.date(name("med", "LUNI_END_DATE"), true, msg("종료일자를 제대로 입력하세요."));
        c.order(name("med", "LUNI_BGN_DATE"), name("med", "LUNI_END_DATE"), true,
            msg("종료일자를 시작일자 보다 크게 입력하세요."));
        c.code(name("ded", "LUNI_DUTY_CODE"), msg("노조직책을 입력하세요."));
    }
    return c.result();
}

QString BirthDateOfResidentNo(const QString &residentNo)
{
    // Separators go first, so that the positions hold with or without the dash. '850314-2' becomes
    // '8503142'; its seventh digit gives '19', and '19850314' is returned as '1985-03-14'.
    QString digits = residentNo;
    digits.remove(u'-').remove(u' ').remove(u'_');
    if (digits.size() < 7)
        return QString();
    const QChar seventh = digits.at(6);
    const QString century = QStringLiteral("1256").contains(seventh) ? QStringLiteral("19") : QStringLiteral("20");
    const QString date = century + digits.left(6);
    // Six digits can still form no date: '020230-3' gives 20020230, and the result is empty.
    if (!IsValidDate(date, false))
        return QString();
    return FormatYMD(date, QStringLiteral("-"), QString(), false);
}

QString EmpNoPrefix(const QString &today)
{
    // Cut out by position, so the date must begin with a four-digit year: '2024-05-01' gives
    // '1024'.
    return QStringLiteral("10") + today.mid(2, 2);
}

// Only computes the number and does not reserve it. Two workstations can get the same one until a
// row is written, which is why InsertUnderNewEmpNo tries again.
QString NextEmpNo(db::Connection &db, const QString &prefix)
{
    // The limit is compared as text: for prefix 1024, only numbers below 10247000 count, and
    // serials from 7000 up do not raise the maximum. The serials are filled with zeros to four
    // digits, so the largest text is also the largest number.
    db::Query q(db,
        QStringLiteral("select max(substr(EMP_NO, 5, 4)) MAX_SERIAL from QA010MS "
                       "where EMP_NO like :pPREFIX and EMP_NO < :pLIMIT"));
    q.bind(QStringLiteral("pPREFIX"), prefix + u'%');
    q.bind(QStringLiteral("pLIMIT"), prefix + QStringLiteral("7000"));
    q.exec();
    // With no number yet, the maximum is null and read as 0, so the first one is 10240001. After
    // 10240123 comes 10240124.
    const int serial = (q.next() ? q.value(0).toString().toInt() : 0) + 1;
    // Serial 7000 must not be given out: the query above would not see it and would arrive at 7000
    // again the next time.
    if (serial >= 7000)
        return QString();
    return prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// `insert` can run up to 20 times, each time after a new computation, so it must use the number it
// is given and bear being repeated.
QString InsertUnderNewEmpNo(
    db::Connection &db, const QString &prefix, const std::function<void(const QString &)> &insert)
{
    // Each attempt that loses a race to another workstation fails on the key alone (the
    // connection undoes just the failed statement); the number is then computed again.
    constexpr int attempts = 20;
    // The loop has no end condition; it is left by a return or, at the latest on the twentieth
    // attempt, by the exception.
    for (int attempt = 1;; ++attempt) {
        const QString empNo = NextEmpNo(db, prefix);
        if (empNo.isEmpty())
            return QString();
        try {
            insert(empNo);
            return empNo;
        } catch (const db::DbError &e) {
            // Code 1 is the duplicate key, the one error that a new number can cure. Other errors,
            // and a duplicate on the last attempt, go on to the caller unchanged.
            if (e.nativeCode() != 1 || attempt == attempts)
                throw;
        }
    }
}

// Only reads the maximum; writing the row is left to the caller. Names cannot be bound as
// parameters, so table and column are put into the statement text and only the employee number is
// bound.
QString NextSeqNo(db::Connection &db, const QString &table, const QString &column, const QString &empNo)
{
    // Table and column are the program's own names, never user input.
    db::Query q(db, QStringLiteral("select max(%1) MAX_SEQ_NO from %2 where EMP_NO = :pEMP_NO").arg(column, table));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    const qint64 top = q.next() ? q.value(0).toString().toLongLong() : 0;
    return QString::number(top + 1);
}

} // namespace insa::personnel
