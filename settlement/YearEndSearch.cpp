/*
 * Fills the shared year-end search panel, keeps its values within what the user may see and turns
 * them into look-up settings and SQL conditions. start() has to run before the first search
 * because it reads the HR right into m_hr; until then m_hr is false and every user is held to the
 * self-service scope. A search then calls prepareSearch() first and reads year(), empNo() and
 * filters() after it, since the hold may rewrite the fields. The two free functions at the end ask
 * the year-end rules whether a piece of work may go on and show the refusal themselves.
 */
#include "settlement/YearEndSearch.h"

#include "database/procs/settlement/YearEndRules.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <QRegularExpression>

namespace insa::settlement {

using procs::settlement::yearEndScope;

YearEndSearch::YearEndSearch(TfrmZQI020 *form)
    : m_form(form)
{
    forms::Builder s(form->panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    rdgSearchYCAL_TYPE = s.radioGroup(QStringLiteral("rdgSearchYCAL_TYPE"), QStringLiteral("정산구분"),
        { QStringLiteral("전체"), QStringLiteral("연말"), QStringLiteral("중도") }, 3);
    // Set before the form's set-up, which keeps a look-up button's own handler.
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *) { prepareLookup(); };
    rdgSearchEMP_KIND = s.radioGroup(QStringLiteral("rdgSearchEMP_KIND"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 4);
}

void YearEndSearch::start()
{
    m_hr = HasDeptRight(RightAffiliation, QString());
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    rdgSearchYCAL_TYPE->setItemIndex(0);
    rdgSearchEMP_KIND->setItemIndex(0);
    prepareLookup();
    // Comes last so that the scope's year and number replace the year set above for a user without
    // the HR right.
    holdSelfService();
}

void YearEndSearch::prepareLookup()
{
    const QString typed = year();
    // A year cut short or left blank fails as a date: "202" gives "202-01-01", which is not ISO,
    // so the look-up falls back to the year of today.
    const bool valid = QDate::fromString(typed + QStringLiteral("-01-01"), Qt::ISODate).isValid();
    const QString today = GetToday();
    const QString lookupYear = valid ? typed : today.left(4);
    if (m_registeredOnly) {
        // The look-up's own parameters (number, name) close its statement and are set by position,
        // so the year cannot be one more parameter; it enters the condition only as four digits.
        static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
        const QString checked = fourDigits.match(lookupYear).hasMatch() ? lookupYear : QStringLiteral("0000");
        SetEmpPopup(ppwSearchEMP_NO,
            SqlExpr(
                QStringLiteral(" and exists (select EMP_NO from QE020MS where EMP_NO = A.EMP_NO and YCAL_YEAR = '%1') ")
                    .arg(checked)),
            130, 2, {}, false, {}, {}, {}, 2);
    } else {
        // The period in service: a typed 2023 gives 2023-01-01 to 2023-12-31, while the fallback
        // year runs from its 1 January only up to today.
        SetEmpPopup(ppwSearchEMP_NO, {}, 130, 2, {}, false, {}, lookupYear + QStringLiteral("-01-01"),
            valid ? lookupYear + QStringLiteral("-12-31") : today, 2);
    }
    SetPopupParams(m_form, ppwSearchEMP_NO);
}

void YearEndSearch::holdSelfService()
{
    if (m_hr)
        return;
    // The typed year and number go through the scope, and its answer is written back to the
    // fields. year() and empNo() read those fields, so the search works on the held values and not
    // on the typed ones.
    const auto scope
        = yearEndScope(TfrmZZI000::dbsDB(), false, SessionEmpNo, medSearchYCAL_YEAR->text(), edtSearchEMP_NO->text());
    medSearchYCAL_YEAR->setText(scope.year);
    medSearchYCAL_YEAR->setEnabled(false);
    edtSearchEMP_NO->setText(scope.empNo);
    showName();
}

void YearEndSearch::showName()
{
    wlbSearchEMP_K_NAME->setText(
        db::Query::scalar(TfrmZZI000::dbsDB(), QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
            { { QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed() } }));
}

void YearEndSearch::prepareSearch()
{
    // An employee asked for by number has to be found whatever his type or kind; a group left on
    // another item would hide him.
    if (!edtSearchEMP_NO->text().trimmed().isEmpty()) {
        rdgSearchYCAL_TYPE->setItemIndex(0);
        rdgSearchEMP_KIND->setItemIndex(0);
    }
    holdSelfService();
}

QString YearEndSearch::year() const
{
    return medSearchYCAL_YEAR->text().trimmed();
}

QString YearEndSearch::empNo() const
{
    return edtSearchEMP_NO->text().trimmed();
}

QString YearEndSearch::filters() const
{
    // Each condition begins with "and", so the text can only follow a WHERE that already has a
    // condition. With both groups on the first item it is empty.
    QString sql;
    if (rdgSearchYCAL_TYPE->itemIndex() == 1)
        sql += QStringLiteral("   and B.YCAL_TYPE = '1' ");
    else if (rdgSearchYCAL_TYPE->itemIndex() == 2)
        sql += QStringLiteral("   and B.YCAL_TYPE = '2' ");
    static const int kinds[] = { EmpKindAll, EmpKindRegular, EmpKindContract, EmpKindOther };
    const int kind = rdgSearchEMP_KIND->itemIndex();
    // The first item and no choice (-1) add no condition, and the upper bound keeps the index
    // inside the array.
    if (kind > 0 && kind < 4)
        sql += EmpKindFilter(kinds[kind], QStringLiteral("A"));
    return sql;
}

bool YearEndSearch::takeHandOver()
{
    // With only one of the two given, neither the fields nor the hand-over values are touched.
    if (HandOverParam1.isEmpty() || HandOverParam2.isEmpty())
        return false;
    medSearchYCAL_YEAR->setText(HandOverParam1);
    edtSearchEMP_NO->setText(HandOverParam2);
    // Emptied so that the next screen to open does not take the same hand-over again.
    HandOverParam1.clear();
    HandOverParam2.clear();
    showName();
    return true;
}

bool allowUnlessFileCreated(const QString &year, const QString &work)
{
    // The check goes by the year alone, so a created file stops the work for all employees of that
    // year.
    if (!procs::settlement::yearEndFileCreated(TfrmZZI000::dbsDB(), year))
        return true;
    MsgBox(procs::settlement::fileCreatedRefusal(work), procs::settlement::refusalCaption(work), MsgError);
    return false;
}

bool allowUnlessSettled(const QString &year, const QString &empNo, const QString &work)
{
    // Unlike the file check, this one concerns a single employee's settlement of the year.
    if (!procs::settlement::yearEndSettled(TfrmZZI000::dbsDB(), year, empNo))
        return true;
    MsgBox(procs::settlement::settledRefusal(work), procs::settlement::refusalCaption(work), MsgError);
    return false;
}

} // namespace insa::settlement
