/*
 * Lists the pay items of QD020MS and lets one be edited beside the list. The constructor hands the
 * table, the ALLW prefix, the captions and kColumns to TfrmItemCatalogue, then builds the search
 * radios, the grid and the input panel, the last two on the one dataset cdsDef. SearchSQL turns
 * the checked radio into a condition on the use flag, and CheckSave gives the verdict on the
 * tax-free cap. The account controls exist and are bound but stay hidden.
 */
#include "payroll/base/QDI020.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Serves twice: the constructor passes it to the base class and SearchSQL builds its SELECT from
// it. ALLW_CODE is left out because SearchSQL selects it on its own. A control or grid column
// bound to a field missing here finds no such column in the query result.
const QStringList kColumns = { QStringLiteral("ALLW_NAME"), QStringLiteral("ALLW_YN"), QStringLiteral("ALLW_NPAY_YN"),
    QStringLiteral("ALLW_BON_YN"), QStringLiteral("ALLW_EINS_YN"), QStringLiteral("ALLW_LUNI_YN"),
    QStringLiteral("ALLW_FTAX_YN"), QStringLiteral("ALLW_COM_YN"), QStringLiteral("ALLW_AVG_YN"),
    QStringLiteral("ALLW_ACCT_CODE"), QStringLiteral("ALLW_SORT_ORD"), QStringLiteral("ALLW_TARG"),
    QStringLiteral("ALLW_CONT"), QStringLiteral("ALLW_REM"), QStringLiteral("ALLW_CHECK_YN"),
    QStringLiteral("ALLW_FTAX_LIMIT") };

// Field names are plain ASCII, but the titles are Korean literals in UTF-8, which a Latin-1
// conversion would garble.
widgets::GridColumn flag(const char *field, const char *title)
{
    return column(QLatin1String(field), QString::fromUtf8(title), 80, Qt::AlignCenter);
}

// The format groups thousands and keeps a lone zero: 200000 shows as 200,000 and 0 as 0.
widgets::GridColumn amount(const QString &field, const QString &title)
{
    widgets::GridColumn c = column(field, title, 80, Qt::AlignRight);
    c.format = QStringLiteral("#,##0");
    return c;
}

} // namespace

TfrmQDI020::TfrmQDI020(QWidget *parent)
    : TfrmItemCatalogue(parent,
        { QStringLiteral("QD020MS"), QStringLiteral("ALLW"), QStringLiteral("지급"), QStringLiteral("지급항목"),
            { QStringLiteral("QD041DT"), QStringLiteral("QD111DT") }, kColumns })
{
    setObjectName(QStringLiteral("frmQDI020"));
    setWindowTitle(QStringLiteral("지급항목"));
    Builder s(panSearch);
    auto *use = s.add<QGroupBox>(QStringLiteral("grpSearchALLW_TYPE"), QStringLiteral("사용여부"));
    auto *useRow = new QHBoxLayout(use);
    // The buttons get the group box as parent, and Qt keeps radio buttons of one parent exclusive,
    // so checking one unchecks the others.
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), use);
        b->setObjectName(QLatin1String(name));
        useRow->addWidget(b);
        return b;
    };
    rbtSearchALLW_TYPE_All = radio("rbtSearchALLW_TYPE_All", "전체");
    rbtSearchALLW_TYPE_1 = radio("rbtSearchALLW_TYPE_1", "사용");
    rbtSearchALLW_TYPE_2 = radio("rbtSearchALLW_TYPE_2", "미사용");

    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("ALLW_CODE"), QStringLiteral("지급코드"), 60, Qt::AlignCenter),
            column(QStringLiteral("ALLW_NAME"), QStringLiteral("지급명"), 120), flag("ALLW_YN", "수당여부"),
            flag("ALLW_NPAY_YN", "기본임금대상"), flag("ALLW_BON_YN", "상여대상"), flag("ALLW_EINS_YN", "고용보험대상"),
            flag("ALLW_LUNI_YN", "노조비대상"), flag("ALLW_FTAX_YN", "비과세대상"), flag("ALLW_CHECK_YN", "사용여부"),
            flag("ALLW_COM_YN", "통상임금대상"), flag("ALLW_AVG_YN", "평규임금대상"),
            column(QStringLiteral("ALLW_SORT_ORD"), QStringLiteral("정렬순서"), 60, Qt::AlignRight),
            amount(QStringLiteral("ALLW_FTAX_LIMIT"), QStringLiteral("비과세한도")),
            column(QStringLiteral("ALLW_TARG"), QStringLiteral("대상자"), 120),
            column(QStringLiteral("ALLW_CONT"), QStringLiteral("지급내용"), 160),
            column(QStringLiteral("ALLW_REM"), QStringLiteral("비고"), 160) });

    Builder in(panInput);
    // The edit is stored under two pointers: the inherited dedCODE for the base class and the
    // screen's own name. dedNAME and dedSORT_ORD are set the same way below.
    dedCODE = dedALLW_CODE = in.dbEdit(
        QStringLiteral("dedALLW_CODE"), QStringLiteral("지급코드"), cdsDef, QStringLiteral("ALLW_CODE"), 60);
    dedNAME = dedALLW_NAME
        = in.dbEdit(QStringLiteral("dedALLW_NAME"), QStringLiteral("지 급 명"), cdsDef, QStringLiteral("ALLW_NAME"));
    // The column comes from the control name less its first three letters: "dckALLW_YN" is bound
    // to ALLW_YN. A check box named otherwise would be bound to the wrong field.
    auto check = [&](const char *name, const char *caption) {
        const QString n = QLatin1String(name);
        return in.dbCheck(n, QString::fromUtf8(caption), cdsDef, n.mid(3));
    };
    dckALLW_YN = check("dckALLW_YN", "수당여부");
    dckALLW_NPAY_YN = check("dckALLW_NPAY_YN", "기본임금");
    dckALLW_BON_YN = check("dckALLW_BON_YN", "상    여");
    dckALLW_EINS_YN = check("dckALLW_EINS_YN", "고용보험");
    dckALLW_LUNI_YN = check("dckALLW_LUNI_YN", "노 조 비");
    dckALLW_FTAX_YN = check("dckALLW_FTAX_YN", "비 과 세");
    dckALLW_COM_YN = check("dckALLW_COM_YN", "통상임금대상");
    // Hidden but still bound, so the flag stays in the row, and the grid goes on showing it.
    dckALLW_COM_YN->hide();
    dckALLW_AVG_YN = check("dckALLW_AVG_YN", "평균임금");
    dckALLW_CHECK_YN = check("dckALLW_CHECK_YN", "사용여부");
    dedALLW_FTAX_LIMIT = in.dbEdit(QStringLiteral("dedALLW_FTAX_LIMIT"), QStringLiteral("비과세한도"), cdsDef,
        QStringLiteral("ALLW_FTAX_LIMIT"), 100);
    dedALLW_FTAX_LIMIT->setMaxLength(15);
    dedSORT_ORD = dedALLW_SORT_ORD = in.dbEdit(
        QStringLiteral("dedALLW_SORT_ORD"), QStringLiteral("정렬순서"), cdsDef, QStringLiteral("ALLW_SORT_ORD"), 50);
    dedALLW_TARG
        = in.dbEdit(QStringLiteral("dedALLW_TARG"), QStringLiteral("대 상 자"), cdsDef, QStringLiteral("ALLW_TARG"));
    dmmALLW_CONT
        = in.dbMemo(QStringLiteral("dmmALLW_CONT"), QStringLiteral("지급내용"), cdsDef, QStringLiteral("ALLW_CONT"));
    dedALLW_REM
        = in.dbEdit(QStringLiteral("dedALLW_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("ALLW_REM"));
    // The account stays what the row holds: its controls are not shown.
    Builder account = in.row();
    dedALLW_ACCT_CODE = account.dbEdit(
        QStringLiteral("dedALLW_ACCT_CODE"), QStringLiteral("계정코드"), cdsDef, QStringLiteral("ALLW_ACCT_CODE"), 80);
    ppwALLW_ACCT_CODE = account.add<TPopupBtn>(QStringLiteral("ppwALLW_ACCT_CODE"));
    dedALLW_ACCT_NAME
        = account.dbEdit(QStringLiteral("dedALLW_ACCT_NAME"), QString(), cdsDef, QStringLiteral("ALLW_ACCT_NAME"));
    // The casts give the list one element type, which the braces need in order to be looped over.
    for (QWidget *w : { static_cast<QWidget *>(dedALLW_ACCT_CODE), static_cast<QWidget *>(ppwALLW_ACCT_CODE),
             static_cast<QWidget *>(dedALLW_ACCT_NAME) })
        w->hide();
    // The caption is a widget of its own and has to be found by its object name; if there is none,
    // nothing is hidden.
    if (auto *caption = findChild<QWidget *>(QStringLiteral("lblALLW_ACCT_CODE")))
        caption->hide();
}

void TfrmQDI020::FormCreate()
{
    TfrmItemCatalogue::FormCreate();
    SetCodePopup(ppwALLW_ACCT_CODE, 8, QString());
    // With this button checked SearchSQL adds no condition on the use flag, so the screen starts
    // out on all items.
    rbtSearchALLW_TYPE_All->setChecked(true);
}

void TfrmQDI020::InitControls()
{
    InitFormControls(this, dedALLW_ACCT_CODE, ppwALLW_ACCT_CODE);
}

// The join puts the alias before each column: "SELECT A.ALLW_CODE, A.ALLW_NAME, A.ALLW_YN, ...".
// The account name is looked up from the row's account code and given the alias ALLW_ACCT_NAME,
// the field the hidden name edit is bound to. "WHERE 1 = 1" lets each condition be appended with a
// leading AND.
QString TfrmQDI020::SearchSQL() const
{
    QString sql = QStringLiteral("SELECT A.ALLW_CODE, A.") + kColumns.join(QStringLiteral(", A."))
        + QStringLiteral(", ") + RefTableSQL(0, SqlExpr("A.ALLW_ACCT_CODE"), {}, {}, {}, QStringLiteral("ACCT_NAME"))
        + QStringLiteral(" ALLW_ACCT_NAME FROM QD020MS A WHERE 1 = 1");
    // "미사용" lists only the items marked unused: an empty flag shows under "전체" alone.
    if (rbtSearchALLW_TYPE_1->isChecked())
        sql += QStringLiteral(" AND ALLW_CHECK_YN = 'Y'");
    else if (rbtSearchALLW_TYPE_2->isChecked())
        sql += QStringLiteral(" AND ALLW_CHECK_YN = 'N'");
    return sql;
}

// The cap is tested as typed, less outer blanks. Zero is let through, and NumNotEmpty is not among
// the flags. The key filter in ControlKeyPress uses the same flag, so change the two together.
bool TfrmQDI020::CheckSave()
{
    if (!IsNumber(dedALLW_FTAX_LIMIT->text().trimmed(), NumZeroAllowed)) {
        Refuse(dedALLW_FTAX_LIMIT, QStringLiteral("비과세한도를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return false;
    }
    return true;
}

void TfrmQDI020::ControlKeyPress(QWidget *control, QChar &key)
{
    // The key is passed by reference and filtered first, so the base handler gets what the filter
    // left of it.
    if (control == dedALLW_FTAX_LIMIT)
        NumberKeyFilter(dedALLW_FTAX_LIMIT->text(), key, NumZeroAllowed);
    TfrmItemCatalogue::ControlKeyPress(control, key);
}
