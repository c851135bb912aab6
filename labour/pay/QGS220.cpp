/*
 * Collects the year, the month and, for receipts, a labourer, and opens the matching report
 * definition with them. The labourer comes from a look-up, started by its button or by leaving the
 * number field with text in it; the choice fills the name, the number and the hidden Edit1. Edit1
 * holds the resident number the receipts need, and typing in the number field empties it, so a
 * receipt is refused for a number that was typed but not chosen.
 */
#include "labour/pay/QGS220.h"

#include "database/procs/common/LabourSql.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// The documents of the radio buttons, in their order; the last two are the receipts.
struct Document
{
    const char *caption;
    const char *definition;
    bool receipt;
};
// The index here is also the index of the radio button in m_documents, which the constructor fills
// from these entries with a loop bound of 4; a new entry needs that bound raised.
const Document kDocuments[] = { { "갑", "일용근로소득(갑).mrd", false }, { "을", "일용근로소득(을).mrd", false },
    { "영수증", "원천징수영수증.mrd", true }, { "영수증(발행자)", "원천징수영수증_발행자.mrd", true } };

// The look-up's statement: every labourer, or with `linked` those whose number or name holds the
// typed text.
QString labourerLookupSql(bool linked)
{
    // The column order is a contract with ppwSearchLAB_NOClick, which reads name, number and
    // resident number at positions 0, 1 and 3. A null :CODE_NO counts as empty text and gives the
    // pattern '%%'. Since '!' is the escape character, a literal % or _ must arrive as !% or !_.
    return QStringLiteral("SELECT LAB_K_NAME, LAB_NO, %1 AS CONT_NAME, %2 AS RESI_NO FROM QG010MS %3ORDER BY "
                          "LAB_K_NAME, LAB_NO")
        .arg(labour::ContNameSql(QStringLiteral("CONT_TYPE")), labour::ResiNoShownSql(QStringLiteral("RESI_NO")),
            linked ? QStringLiteral("WHERE LAB_NO LIKE '%' || COALESCE(CAST(:CODE_NO AS VARCHAR(20)), '') || '%' "
                                    "ESCAPE '!' OR LAB_K_NAME LIKE '%' || COALESCE(CAST(:CODE_NO AS VARCHAR(20)), '') "
                                    "|| '%' ESCAPE '!' ")
                   : QString());
}

} // namespace

TfrmQGS220::TfrmQGS220(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQGS220"));
    setWindowTitle(QStringLiteral("일용근로소득신고"));

    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);
    cmb_Month = s.combo(QStringLiteral("cmb_Month"), QStringLiteral("지급월"), {}, 65);
    // The two-digit padding matters: DoSearch sends the first two characters, so '03월' becomes
    // '03'. The list runs on to '13월'.
    for (int m = 1; m <= 13; ++m)
        cmb_Month->addItem(QStringLiteral("%1월").arg(m, 2, 10, QLatin1Char('0')));
    grpSearchPrint_TYPE = s.add<QGroupBox>(QStringLiteral("grpSearchPrint_TYPE"));
    grpSearchPrint_TYPE->setTitle(QStringLiteral("출력구분"));
    auto *line = new QHBoxLayout(grpSearchPrint_TYPE);
    line->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(kDocuments[i].caption), grpSearchPrint_TYPE);
        button->setObjectName(QStringLiteral("rbtSearchPrint_TYPE_%1").arg(i + 1));
        line->addWidget(button);
        m_documents << button;
    }
    rbtSearchPrint_TYPE_1 = m_documents.at(0);
    rbtSearchPrint_TYPE_2 = m_documents.at(1);
    rbtSearchPrint_TYPE_3 = m_documents.at(2);
    rbtSearchPrint_TYPE_4 = m_documents.at(3);
    edtSearchLAB_NO = s.edit(QStringLiteral("edtSearchLAB_NO"), QStringLiteral("성   명 :"), 80, 10);
    ppwSearchLAB_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchLAB_NO"));
    wlbSearchLAB_K_NAME = s.label(QStringLiteral("wlbSearchLAB_K_NAME"), QString());
    wlbSearchLAB_K_NAME->setMinimumWidth(60);
    Edit1 = s.edit(QStringLiteral("Edit1"), QString(), 110);
    Edit1->hide();
    s.layout()->addStretch(1);
    // A number typed anew names no chosen labourer until the look-up chooses one.
    connect(edtSearchLAB_NO, &QLineEdit::textEdited, this, [this] { Edit1->clear(); });
}

void TfrmQGS220::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    medSearchYCAL_YEAR->setText(QString::number(QDate::currentDate().year()));
    // No month is preselected, so the user has to choose one before a report opens.
    cmb_Month->setCurrentIndex(-1);
    ppwSearchLAB_NO->setSQL(labourerLookupSql(false));
    ppwSearchLAB_NO->setLinkSQL(labourerLookupSql(true));
    ppwSearchLAB_NO->ColumnTitles = { QStringLiteral("이름"), QStringLiteral("노무번호"), QStringLiteral("계약종류"),
        QStringLiteral("주민등록번호") };
    ppwSearchLAB_NO->LinkControl = edtSearchLAB_NO;
    ppwSearchLAB_NO->OnClick = [this](QObject *) { ppwSearchLAB_NOClick(); };
    SetButtonState();
}

void TfrmQGS220::ppwSearchLAB_NOClick()
{
    // A cancelled look-up keeps the earlier choice; the size test covers position 3, the highest
    // read below.
    if (ppwSearchLAB_NO->ModalResult != mrOk || ppwSearchLAB_NO->ReturnValue.size() < 4)
        return;
    wlbSearchLAB_K_NAME->setText(ppwSearchLAB_NO->ReturnValue.at(0).trimmed());
    // setText does not emit textEdited, so this does not trigger the clearing of Edit1 connected
    // in the constructor.
    edtSearchLAB_NO->setText(ppwSearchLAB_NO->ReturnValue.at(1).trimmed());
    Edit1->setText(ppwSearchLAB_NO->ReturnValue.at(3).trimmed());
}

void TfrmQGS220::ControlExit(QWidget *control)
{
    TfrmReportLauncher::ControlExit(control);
    if (control != edtSearchLAB_NO)
        return;
    // Emptying the number drops the whole choice. Other text opens the look-up on every exit, even
    // when the labourer was already chosen.
    if (edtSearchLAB_NO->text().trimmed().isEmpty()) {
        edtSearchLAB_NO->clear();
        wlbSearchLAB_K_NAME->clear();
        Edit1->clear();
    } else {
        ppwSearchLAB_NO->PopupClick();
    }
}

void TfrmQGS220::DoSearch()
{
    int chosen = -1;
    for (int i = 0; i < m_documents.size(); ++i)
        if (m_documents.at(i)->isChecked())
            chosen = i;
    // With no document chosen nothing is opened and no message is given; only the buttons are set.
    if (chosen >= 0) {
        const Document &document = kDocuments[chosen];
        const QString month = cmb_Month->currentIndex() >= 0 ? cmb_Month->currentText().left(2) : QString();
        const QString shownResi = Edit1->text().trimmed();
        if (month.isEmpty()) {
            Refuse(cmb_Month, QStringLiteral("지급월을 선택하세요."), QStringLiteral("조건오류"));
            return;
        }
        // Edit1 is tested rather than the visible number, as only a choice in the look-up fills
        // it.
        if (document.receipt && shownResi.isEmpty()) {
            Refuse(edtSearchLAB_NO, QStringLiteral("노무자를 선택하세요."), QStringLiteral("조건오류"));
            return;
        }
        // The receipts add the resident number without its hyphen: '123456-7890123' gives '123456'
        // and, from position 7 on, '7890123'.
        QStringList values { medSearchYCAL_YEAR->text().trimmed(), month };
        if (document.receipt)
            values << shownResi.left(6) + shownResi.mid(7, 7);
        OpenDefinition(
            QString::fromUtf8(document.definition), forms::ReportParamString(values, forms::ParamJoin::Spaced));
    }
    AllowEdit = AllowDelete = AllowExcel = 0;
    SetButtonState();
}
