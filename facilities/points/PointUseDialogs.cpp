/*
 * Lets a user record what one employee used on points today, in a grid whose lines are stored
 * through a procedure. The shared base dialog loads the lines, works out amounts and prepares the
 * save, while each derived dialog supplies the outlet condition, the values bound to it and its
 * own key handling. Control runs from ShowModal through the search to an appended row, and later
 * from the save button to SaveAll, which draws a coupon number if there are new lines.
 */
#include "facilities/points/PointUseDialogs.h"

#include "database/procs/facilities/PointCodes.h"
#include "database/procs/facilities/PointCoupons.h"
#include "facilities/points/QIH151A.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Handlers.h"

#include <QKeyEvent>
#include <memory>

using namespace insa;
using namespace insa::widgets;

namespace {

// Grid column positions. The order must match both the column list in the constructor and the
// SELECT list of bbtSearchClick, since cells are addressed by these numbers.
enum UsColumn {
    UsUseDate,
    UsUpjangCode,
    UsMenuCode,
    UsMenuItem1,
    UsMenuItem3,
    UsNights,
    UsUseQty,
    UsDangaAmt,
    UsUseAmt
};

const QString kNoMenu = QStringLiteral("00000000");

// Reads a cell as a whole number: thousands separators go first, then the fraction is cut off, so
// "1,234.7" gives 1234. Text that is no number gives nullopt, which callers must check.
std::optional<qint64> useWholeNumber(const QString &text)
{
    const auto value = Decimal::parse(QString(text).remove(u',').trimmed());
    if (!value)
        return std::nullopt;
    return value->truncated(0).toInt64();
}

} // namespace

TfrmPointUseDialog::TfrmPointUseDialog(const QString &name, const QString &title, QChar letter, QWidget *parent)
    : TfrmZZI090(parent)
    , m_letter(letter)
{
    setObjectName(name);
    setWindowTitle(title);
    // The dialog survives its closing, so the caller can still read IssuedCouponNo afterwards and
    // owns the object's lifetime.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 460);
    forms::Builder s(panSearch);
    edtEMP_NO = s.edit(QStringLiteral("edtEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    edtEMP_NO->setReadOnly(true);
    wlbEMP_NAME = s.label(QStringLiteral("wlbEMP_NAME"), QString());
    wlbEMP_NAME->setMinimumWidth(70);
    QVector<MemColumn> columns {
        MemColumn(QStringLiteral("사용일자"), 80),
        MemColumn(QStringLiteral("업장코드"), 70),
        MemColumn(QStringLiteral("메뉴코드"), 70),
        MemColumn(QStringLiteral("시즌코드"), 60),
        MemColumn(QStringLiteral("객실형"), 50),
        MemColumn(QStringLiteral("박수"), 40, MemDataType::Long),
        MemColumn(QStringLiteral("수량"), 50, MemDataType::Long),
        MemColumn(QStringLiteral("단가"), 90, MemDataType::Float, QStringLiteral("#,##0")),
        MemColumn(QStringLiteral("금액"), 100, MemDataType::Float, QStringLiteral("#,##0")),
    };
    columns[UsMenuCode].visible = false;
    // The amount is derived from quantity and unit price in rgrGridValueChanged, so it is not
    // typed.
    columns[UsUseAmt].readOnly = true;
    rgrGrid->setColumns(columns);
    connect(rgrGrid, &MemGrid::valueChanged, this, handler(this, &TfrmPointUseDialog::rgrGridValueChanged));
}

void TfrmPointUseDialog::FormCreate()
{
    TfrmZZI090::FormCreate();
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII152MS_01"));
}

// CallerEmpNo and CallerEmpName must be set before this call, because the search takes the
// employee from the edit field filled here. The new row is added after the search so that it
// follows the loaded lines.
int TfrmPointUseDialog::ShowModal(QWidget *parent)
{
    edtEMP_NO->setText(CallerEmpNo);
    wlbEMP_NAME->setText(CallerEmpName);
    bbtSearchClick();
    rgrGrid->beginInsert();
    return TfrmZZI090::ShowModal(parent);
}

void TfrmPointUseDialog::bbtSearchClick()
{
    requireUsable(bbtSearch);
    // The condition is joined into the statement as text, so outletCondition may hold only fixed
    // SQL and must leave values to parameters. bindOutlets has to bind each parameter the
    // condition names, and only after this prepare.
    qryQuery->prepare(
        QStringLiteral(
            "SELECT USE_DATE, UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_ITEM3, NIGHTS, USE_QTY, DANGA_AMT, USE_AMT "
            "FROM QI152MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = :pTODAY AND ")
        + outletCondition() + QStringLiteral(" ORDER BY COUPON_NO, SEQ_NO"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), edtEMP_NO->text())
        .bind(QStringLiteral("pTODAY"), GetToday().remove(u'-'));
    bindOutlets(*qryQuery);
    TfrmZZI090::bbtSearchClick();
}

// Recomputes the amount of the changed row: quantity 3 at "12,000" gives 36000. If either cell
// does not parse, the old amount stays.
void TfrmPointUseDialog::rgrGridValueChanged(int row, int)
{
    if (row < 0 || row >= rgrGrid->rowCount())
        return;
    const auto quantity = useWholeNumber(rgrGrid->text(row, UsUseQty));
    const auto unit = useWholeNumber(rgrGrid->text(row, UsDangaAmt));
    if (quantity && unit)
        rgrGrid->setText(row, UsUseAmt, QString::number(*quantity * *unit));
}

void TfrmPointUseDialog::bbtSaveClick()
{
    if (prcProc) {
        // The coupon number starts out empty for each save; SaveAll replaces it only when there is
        // a new line.
        prcProc->setParam(QStringLiteral("aCOUPON_NO"), QString());
        prcProc->setParam(QStringLiteral("aEMP_NO"), edtEMP_NO->text());
        prcProc->setParam(QStringLiteral("aISSUE_DATE"), GetToday().remove(u'-'));
    }
    TfrmZZI090::bbtSaveClick();
}

void TfrmPointUseDialog::SaveAll()
{
    // Only new lines take a number, drawn inside the save's transaction.
    for (int r = 0; r < ChangeGrid->rowCount(); ++r) {
        const int state = ChangeGrid->rowState(r);
        // The first new line is enough to draw a number, and the break keeps it to one number for
        // the whole save.
        if (state == MemGrid::New || state == MemGrid::None) {
            IssuedCouponNo = facilities::nextCouponNumber(dbsDB(), m_letter, { SessionEmpNo, LocalIP });
            prcProc->setParam(QStringLiteral("aCOUPON_NO"), IssuedCouponNo);
            break;
        }
    }
    TfrmZZI090::SaveAll();
}

// Food and beverage

TfrmQIH152A::TfrmQIH152A(QWidget *parent)
    : TfrmPointUseDialog(QStringLiteral("frmQIH152A"), QStringLiteral("식음업장이용"), u'S', parent)
{
    // The outlet is filled by pickOutlet rather than typed, which keeps it to codes the picker
    // offers.
    rgrGrid->column(UsUpjangCode).readOnly = true;
}

QString TfrmQIH152A::outletCondition() const
{
    return QStringLiteral("UPJANG_CODE <> :pLEISURE");
}

void TfrmQIH152A::bindOutlets(db::Query &query) const
{
    // first() needs a list that is not empty.
    query.bind(QStringLiteral("pLEISURE"), facilities::leisureOutlets(dbsDB()).first());
}

void TfrmQIH152A::pickOutlet()
{
    const int row = rgrGrid->currentRow();
    // A row that already has an outlet is left alone, so a second F1 cannot overwrite it.
    if (row < 0 || row >= rgrGrid->rowCount() || !rgrGrid->text(row, UsUpjangCode).trimmed().isEmpty())
        return;
    const std::unique_ptr<TfrmQIH151A> picker(forms::createForm<TfrmQIH151A>());
    picker->LookupKind = QStringLiteral("영업장코드");
    picker->LookupFilter = QStringLiteral("FB");
    picker->ShowModal(this);
    if (picker->PickedCode.isEmpty())
        return;
    rgrGrid->setText(row, UsUpjangCode, picker->PickedCode);
    rgrGrid->setText(row, UsMenuCode, kNoMenu);
    rgrGrid->setText(row, UsDangaAmt, QStringLiteral("0"));
    Modified = true;
    // A row that is not being edited gets its post handling called here, since setting cells from
    // code opens no edit that would end in one.
    if (rgrGrid->editingRow() != row)
        GridAfterPost(rgrGrid, row);
}

bool TfrmQIH152A::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // Returning true consumes F1, so the grid does not see the key.
        pickOutlet();
        return true;
    }
    return TfrmPointUseDialog::eventFilter(watched, event);
}

// The two leisure facilities

TfrmQIH152E::TfrmQIH152E(QWidget *parent)
    : TfrmPointUseDialog(QStringLiteral("frmQIH152E"), QStringLiteral("벨로나이용"), u'F', parent)
{
}

QString TfrmQIH152E::outletCondition() const
{
    return QStringLiteral("UPJANG_CODE IN (:pLEISURE1, :pLEISURE2)");
}

void TfrmQIH152E::bindOutlets(db::Query &query) const
{
    const QStringList codes = facilities::leisureOutlets(dbsDB());
    // Both codes are read by position, so leisureOutlets must return at least two.
    query.bind(QStringLiteral("pLEISURE1"), codes.at(0)).bind(QStringLiteral("pLEISURE2"), codes.at(1));
}

bool TfrmQIH152E::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyPress && rgrGrid->rowCount() > 0) {
        const int row = rgrGrid->currentRow();
        if (row >= 0 && row < rgrGrid->rowCount()) {
            // These cells are filled before the key is passed on to the base, so the user need not
            // enter a menu or a quantity of 1.
            rgrGrid->setText(row, UsMenuCode, kNoMenu);
            rgrGrid->setText(row, UsUseQty, QStringLiteral("1"));
        }
    }
    return TfrmPointUseDialog::eventFilter(watched, event);
}
