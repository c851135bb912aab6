/*
 * Shows one employee's settlement year for self-service: base data, persons with their deductions,
 * and the steps to register, upload, confirm and view the result. The screen is made by
 * rearranging the dependants screen it derives from, whose controls are found by object name and
 * moved into new panels. scopeEmpNo() and scopeYear() decide whose data is touched: HR staff
 * choose through the search fields, other users are held to their session's number. DoSearch()
 * loads the employee, lets the inherited display steps run and then sets the buttons from the
 * flags of the row. Registration and confirmation write in a transaction and end in a new search,
 * which brings the buttons up to date.
 */
#include "settlement/QEI180.h"

#include "database/procs/settlement/DependantRules.h"
#include "database/procs/settlement/YearEndRules.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "settlement/ReportViewers.h"
#include "settlement/YearEndSearch.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
namespace ps = insa::procs::settlement;

namespace {

// The additional deductions of a person with the explanation shown beside each.
struct AdditionalDeduction
{
    // box is the object name of the check box, from which the name of the hint label is derived
    // too. A null hint marks the one text that depends on the settlement year.
    const char *box, *caption, *hint;
};
// The order here is the order on the screen. Apart from chkYCAL_MERRY_YN, which buildPersonPanel()
// creates, each entry must name a check box that the form already has.
const AdditionalDeduction kAdditionalDeductions[] = {
    { "chkYCAL_WOMN_YN", "부녀자공제",
        "근로자 본인이 여성(해당 과세기간의 근로소득금액이 3천만원 이하자)인 경우로서 다음의 어느 하나에 해당하는 "
        "경우\n① 배우자가 있는 여성 (남편의 소득유무와는 관계없음)   ② 배우자가 없는 여성으로서 부양가족이 있는 "
        "세대주인 경우" },
    { "chkYCAL_OLD_YN", "경로우대", nullptr },
    { "chkYCAL_OBST_YN", "장애인공제", "기본공제대상자 중 소득세법에 따른 장애인에 해당하는 경우" },
    { "chkYCAL_CHID_YN", "자녀공제", "기본공제대상자에 해당하는 자녀(입양자 및 위탁아동 포함)로서 8세 이상의 사람" },
    { "chkYCAL_ONE_YN", "한부모가정", "배우자가 없는 자로서 기본공제대상인 직계비속 또는 입양자가 있는 경우 " },
    { "chkYCAL_BON_YN", "출생.입양여부", "해당 과세기간에 출산하거나 입양신고한 경우" },
    { "chkYCAL_MERRY_YN", "결혼세액공제", "해당 과세기간에 혼인신고를 한 경우" },
};

// The elderly box's explanation for settlement year Y: born on or before (Y - 70)-12-31.
QString elderlyHint(const QString &year)
{
    // toInt() gives 0 for an empty or non-numeric year, and the text then falls back to 1954. The
    // year 2025 gives 1955.
    const int y = year.toInt();
    return QStringLiteral("기본공제대상자가 70세 이상(%1.12.31 이전 출생)인 경우").arg(y > 0 ? y - 70 : 1954);
}

// The person grid of the self-service screen: the persons and their deductions, no amounts, all
// under the one column group "기본정보".
QVector<widgets::GridColumn> personColumns()
{
    return { { QStringLiteral("YCAL_SEQ_NO"), QStringLiteral("일련번호"), 55 },
        { QStringLiteral("YCAL_RERA_NAME"), QStringLiteral("관계"), 120 },
        { QStringLiteral("YCAL_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("YCAL_RESI_TEXT"), QStringLiteral("주민등록번호"), 105 },
        { QStringLiteral("YCAL_CNTR_YN"), QStringLiteral("내/외구분"), 60 },
        { QStringLiteral("YCAL_BASI_YN"), QStringLiteral("기본공제"), 55 },
        { QStringLiteral("YCAL_OBST_YN"), QStringLiteral("장애인공제"), 65 },
        { QStringLiteral("YCAL_CHID_NUM_NAME"), QStringLiteral("몇번째자녀"), 65 },
        { QStringLiteral("YCAL_CHID_YN"), QStringLiteral("자녀공제"), 55 },
        { QStringLiteral("YCAL_ONE_TYPE"), QStringLiteral("한부모"), 50 },
        { QStringLiteral("YCAL_WOMN_TYPE"), QStringLiteral("부녀자공제"), 65 },
        { QStringLiteral("YCAL_OLD_TYPE"), QStringLiteral("경로우대공제"), 75 },
        { QStringLiteral("YCAL_BON_TYPE"), QStringLiteral("출생.입양여부"), 80 } };
}

// Moves a control of the dependants' entry with its caption into the next line of a grid.
void moveIntoGrid(QGridLayout *grid, QWidget *form, QWidget *control, const QString &caption)
{
    const int line = grid->rowCount();
    // The caption is found by name, with the three-letter prefix exchanged: medYCAL_RESI leads to
    // lblYCAL_RESI. A control without such a label is placed alone.
    if (auto *label = form->findChild<QLabel *>(QStringLiteral("lbl") + control->objectName().mid(3))) {
        if (!caption.isEmpty())
            label->setText(caption);
        // Width limits set elsewhere are lifted, so that the grid column decides how wide the
        // captions are.
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        grid->addWidget(label, line, 0);
    }
    // Qt takes a widget out of its former layout when it is added to another, so no removal is
    // needed first.
    grid->addWidget(control, line, 1, Qt::AlignLeft);
}

// The neutral picture of "기본공제 알아보기": who counts for the basic deduction.
QPixmap basicDeductionPicture()
{
    const char *const rows[][2] = { { "구분", "요건" }, { "본인", "요건 없음" },
        { "배우자", "연간 소득금액 100만원 이하 (근로소득만 있는 경우 총급여 500만원 이하)" },
        { "직계존속", "만 60세 이상, 연간 소득금액 100만원 이하" },
        { "직계비속·입양자", "만 20세 이하, 연간 소득금액 100만원 이하" },
        { "형제자매", "만 20세 이하 또는 만 60세 이상, 연간 소득금액 100만원 이하" },
        { "수급자·위탁아동", "국민기초생활보장법의 수급자, 6개월 이상 양육한 위탁아동" },
        { "장애인", "나이 제한 없음 (소득금액 요건은 적용)" } };
    const int rowHeight = 30;
    // drawRect() paints its right and bottom lines one pixel outside the rectangle. The eight rows
    // of 30 therefore need a height of 241, and the widths 140 and 479 leave the last of the 620
    // pixels for the right line.
    QPixmap picture(620, rowHeight * int(std::size(rows)) + 1);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const QRect left(0, i * rowHeight, 140, rowHeight);
        const QRect right(140, i * rowHeight, 479, rowHeight);
        // The heading is filled before its frame is drawn; in the other order the fill would cover
        // the lines.
        if (i == 0) {
            p.fillRect(left.united(right), QColor(200, 220, 255));
        }
        p.setPen(Qt::gray);
        p.drawRect(left);
        p.drawRect(right);
        p.setPen(Qt::black);
        p.drawText(left, Qt::AlignCenter, QString::fromUtf8(rows[i][0]));
        p.drawText(right.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(rows[i][1]));
    }
    return picture;
}

} // namespace

// The base constructor has built the whole dependants screen before this body runs, so the code
// here hides, renames and moves controls that exist. The two build methods must run before the
// connects, which use the controls they create or look up.
TfrmQEI180::TfrmQEI180(QWidget *parent)
    : TfrmQEI113(parent)
{
    setObjectName(QStringLiteral("frmQEI180"));
    setWindowTitle(QStringLiteral("연말정산_간소화서비스등록"));
    // Only the year and the employee number are searched by.
    search->rdgSearchYCAL_TYPE->hide();
    search->rdgSearchEMP_KIND->hide();
    // The employee list stays behind the scenes: the screen shows one employee's year.
    if (auto *employees = findChild<QWidget *>(QStringLiteral("panEmp")))
        employees->hide();
    const QVector<widgets::GridColumn> persons = personColumns();
    rgrDef->setColumns(persons);
    // The band reaches from column 0 to the last index, 12 for the thirteen columns, and follows
    // the list when a column is added.
    rgrDef->setBands({ { QStringLiteral("기본정보"), 0, int(persons.size()) - 1, {} } });

    // The bar's declaration button of the dependants screen becomes the confirmation's view.
    BitBtn_print = TfrmQEI113::BitBtn1;
    // The new name also frees "BitBtn1", which buildBasePanel() gives to the registration button,
    // so a search by name does not meet two of them.
    BitBtn_print->setObjectName(QStringLiteral("BitBtn_print"));
    BitBtn_print->setText(QStringLiteral("소득공제 신고서확인"));
    // Drops the inherited click connection to this form. Without this, one click would run the
    // dependants screen's action as well as BitBtn_printClick().
    disconnect(BitBtn_print, &QPushButton::clicked, this, nullptr);
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("국세청간소화자료업로드"));
    BitBtn_FIX = addBarButton(QStringLiteral("BitBtn_FIX"), QStringLiteral("소득공제 신고서확정"));
    bbt_final_check = addBarButton(QStringLiteral("bbt_final_check"), QStringLiteral("최종확인(징수/환급)"));
    // Nothing is offered before a search has found an employee; DoSearch() switches the buttons
    // on.
    for (widgets::Button *b : { BitBtn2, BitBtn_print, BitBtn_FIX, bbt_final_check })
        b->setEnabled(false);

    buildBasePanel();
    buildPersonPanel();

    // By now BitBtn1 is the registration button made in buildBasePanel(), not the inherited one
    // that became BitBtn_print.
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::BitBtn3Click));
    connect(BitBtn2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::BitBtn2Click));
    connect(BitBtn_print, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::BitBtn_printClick));
    connect(BitBtn_FIX, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::BitBtn_FIXClick));
    connect(bbt_final_check, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::bbt_final_checkClick));
    connect(chk_equal, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI180::chk_equalClick));
    connect(bbt_basic_save, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::bbt_basic_saveClick));
    connect(bbt_basic, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::bbt_basicClick));
    connect(Button2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI180::Button2Click));
    // activated is emitted for a choice by the user, not for a change made by code, so loading a
    // record does not come through here. The same holds for clicked on the check boxes.
    connect(cmbYCAL_RERA, qOverload<int>(&QComboBox::activated), this,
        widgets::handler(this, &TfrmQEI180::cmbYCAL_RERAChange));
    connect(chkYCAL_BASI_YN, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI180::chkYCAL_BASI_YNClick));
    connect(chkYCAL_BON_YN, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI180::chkYCAL_MERRY_YNClick));
    connect(chkYCAL_MERRY_YN, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI180::chkYCAL_MERRY_YNClick));
}

// Creates the controls that showBase() fills and panelBase() reads back: four flags and five
// counts. A new base value needs a control here and a line in both of those methods.
void TfrmQEI180::buildBasePanel()
{
    Builder disp(panDisp);
    Panel11 = disp.panel(QStringLiteral("Panel11"), widgets::Panel::Bevel::Lowered);
    Builder base(Panel11);
    base.label(QStringLiteral("lblPanel11"), QStringLiteral("[연말정산 기초자료]"));
    Builder top = base.row();
    top.label(QStringLiteral("lblFORG_SMPL_RATE"), QStringLiteral("외국인세율"));
    dckYCAL_FORG_SMPL_RATE_YN = top.check(QStringLiteral("dckYCAL_FORG_SMPL_RATE_YN"), QStringLiteral("단일세율"));
    // The list has a single entry, so the index 0 that DoSearch() sets selects it.
    cmbYCAL_TYPE = top.combo(QStringLiteral("cmbYCAL_TYPE"), QStringLiteral("정산구분"),
        { { QStringLiteral("연말"), QStringLiteral("1") } }, 70);
    top.label(QStringLiteral("lblHOUSE_YN"), QStringLiteral("세대주 구분"));
    chkYCAL_HM1D_HOUSE_YN = top.check(QStringLiteral("chkYCAL_HM1D_HOUSE_YN"), QStringLiteral("(주민등록등본기준)"));
    top.layout()->addStretch(1);
    BitBtn1 = top.button(QStringLiteral("BitBtn1"), QStringLiteral("기초등록"));

    auto *group = new QGroupBox(QStringLiteral("인적공제"), Panel11);
    group->setObjectName(QStringLiteral("grpPersonal"));
    base.layout()->addWidget(group);
    Builder personalLines(group, new QVBoxLayout(group));
    Builder personal = personalLines.row();
    chkYCAL_HM1D_MATE_YN = personal.check(QStringLiteral("chkYCAL_HM1D_MATE_YN"), QStringLiteral("배우자"));
    chkYCAL_HM2D_WOMN_YN = personal.check(QStringLiteral("chkYCAL_HM2D_WOMN_YN"), QStringLiteral("부녀자"));
    chkYCAL_HM2D_ONE_YN = personal.check(QStringLiteral("chkYCAL_HM2D_ONE_YN"), QStringLiteral("한부모"));
    personal.layout()->addStretch(1);
    Builder numbers = personalLines.row();
    // Each entry points to the member that receives the new edit, so one loop both creates the
    // fields and assigns them.
    const struct
    {
        widgets::Edit **edit;
        const char *name, *caption;
    } counts[] = { { &edYCAL_HM1D_FAM_20_CNT, "edYCAL_HM1D_FAM_20_CNT", "직계비속" },
        { &edYCAL_HM1D_FAM_60_CNT, "edYCAL_HM1D_FAM_60_CNT", "직계존속" },
        { &edYCAL_HM1D_FAM_YO_CNT, "edYCAL_HM1D_FAM_YO_CNT", "형제자매" },
        { &edYCAL_HM2D_OBS_CNT, "edYCAL_HM2D_OBS_CNT", "장애인" },
        { &edYCAL_HM2D_OLD70_CNT, "edYCAL_HM2D_OLD70_CNT", "경로(70)" } };
    // A count is one digit, as the base data screen takes it.
    for (const auto &c : counts) {
        *c.edit = numbers.edit(QLatin1String(c.name), QString::fromUtf8(c.caption), 30, 1);
        (*c.edit)->setText(QStringLiteral("0"));
    }
    numbers.layout()->addStretch(1);

    // Never shown: the change flags of the personal deductions and the correction of the panel.
    auto *changes = new QGroupBox(QStringLiteral("인적공제항목변동여부"), Panel11);
    changes->setObjectName(QStringLiteral("grpChange"));
    base.layout()->addWidget(changes);
    Builder changed(changes, new QHBoxLayout(changes));
    Chk_change = changed.check(QStringLiteral("Chk_change"), QStringLiteral("변동"));
    chk_equal = changed.check(QStringLiteral("chk_equal"), QStringLiteral("전년동일"));
    bbt_basic_save = changed.button(QStringLiteral("bbt_basic_save"), QStringLiteral("기초자료 수정"));
    // Hiding the group hides its children too, but their state can still be read: BitBtn3Click()
    // passes on chk_equal.
    changes->hide();

    Pan_basic_info = disp.panel(QStringLiteral("Pan_basic_info"), widgets::Panel::Bevel::Raised);
    Builder info(Pan_basic_info);
    // Starts without a picture; bbt_basicClick() paints it when it is first asked for.
    QRImage1 = info.label(QStringLiteral("QRImage1"), QString());
    Button2 = info.button(QStringLiteral("Button2"), QStringLiteral("닫기"));
    Pan_basic_info->hide();
    // The lists take the height the panels leave.
    for (QWidget *w : { static_cast<QWidget *>(Panel11), static_cast<QWidget *>(Pan_basic_info) })
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Moves controls out of the dependants' entry into a new panel instead of making copies, so each
// field keeps the one control that the inherited code works with. It relies on the object names
// given by the base screen and must run after that screen is built.
void TfrmQEI180::buildPersonPanel()
{
    // The dependants' entry stays behind, hidden: its amounts and item flags ride along a save.
    if (auto *entry = panInput->findChild<QScrollArea *>(QStringLiteral("scrInput")))
        entry->hide();
    // These boxes exist already; the members are filled by name so that the rules further down can
    // use them directly.
    chkYCAL_BASI_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_BASI_YN"));
    chkYCAL_WOMN_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_WOMN_YN"));
    chkYCAL_OLD_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_OLD_YN"));
    chkYCAL_ONE_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_ONE_YN"));

    Builder input(panInput);
    auto *person = input.panel(QStringLiteral("panPerson"));
    Builder in(person);
    // A grid of captions and controls inside a panel, so that the controls stay the form's.
    auto *lines = in.panel(QStringLiteral("panPersonLines"));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    Builder(lines).layout()->addLayout(grid);
    // The empty third column takes the spare width, which keeps captions and controls together on
    // the left.
    grid->setColumnStretch(2, 1);
    for (QWidget *control : { static_cast<QWidget *>(dbeYCAL_SEQ_NO), static_cast<QWidget *>(dbeYCAL_NAME),
             static_cast<QWidget *>(medYCAL_RESI), static_cast<QWidget *>(cmbYCAL_RERA) })
        moveIntoGrid(grid, this, control, {});
    // This control gets a new caption; the four above pass an empty one and keep theirs.
    moveIntoGrid(grid, this, cmbYCAL_CNTR, QStringLiteral("내/외국인구분"));
    {
        Builder line = in.row();
        line.layout()->addWidget(chkYCAL_BASI_YN);
        bbt_basic = line.button(QStringLiteral("bbt_basic"), QStringLiteral("기본공제 알아보기"));
        line.layout()->addStretch(1);
    }
    Pan_gongge = in.panel(QStringLiteral("Pan_gongge"), widgets::Panel::Bevel::Lowered);
    Builder extra(Pan_gongge);
    auto *deductions = new QGridLayout;
    deductions->setColumnStretch(1, 1);
    extra.layout()->addLayout(deductions);
    for (const AdditionalDeduction &d : kAdditionalDeductions) {
        const int line = deductions->rowCount();
        widgets::DBCheckBox *box = nullptr;
        // The marriage box is the one created here. It is bound to YCAL_MERRY_YN, the column that
        // LineSelectSQL() and LineColumns() add to the inherited ones.
        if (qstrcmp(d.box, "chkYCAL_MERRY_YN") == 0) {
            box = chkYCAL_MERRY_YN = extra.dbCheck(
                QLatin1String(d.box), QString::fromUtf8(d.caption), cdsDef, QStringLiteral("YCAL_MERRY_YN"));
            // A check is stored as "1", the value that the CASE in LineSelectSQL() lets through.
            box->setValues(QStringLiteral("1"), QString());
        } else {
            box = findChild<widgets::DBCheckBox *>(QLatin1String(d.box));
            box->setText(QString::fromUtf8(d.caption));
        }
        deductions->addWidget(box, line, 0, Qt::AlignLeft | Qt::AlignTop);
        // The label's name comes from the box: chkYCAL_OLD_YN gives lblHintYCAL_OLD_YN. The
        // elderly text starts with the fallback year and is kept in lblOldHint, through which
        // FormCreate() and DoSearch() put in the real one.
        auto *hint = extra.label(QStringLiteral("lblHint") + QLatin1String(d.box).mid(3),
            d.hint ? QString::fromUtf8(d.hint) : elderlyHint({}));
        hint->setWordWrap(true);
        deductions->addWidget(hint, line, 1);
        if (!d.hint)
            lblOldHint = hint;
    }
    // Panel2 moves inside Pan_gongge, so hiding Pan_gongge hides it as well, whatever
    // chkYCAL_MERRY_YNClick() has set.
    extra.layout()->addWidget(Panel2);
    in.layout()->addStretch(1);
    // Index 0 puts the person panel ahead of what panInput already holds, and the stretch factor
    // gives it the spare room.
    input.layout()->insertWidget(0, person, 1);
}

void TfrmQEI180::FormCreate()
{
    TfrmQEI113::FormCreate();
    // Set after the inherited FormCreate(), so that this value is the one that stands.
    AllowExcel = 0;
    lblOldHint->setText(elderlyHint(scopeYear()));
}

// Gives users without the HR right their own session number whatever the search field holds, so
// reads and writes for an employee must take the number from here. For HR staff it can be empty,
// and DoSearch() then leaves out the employee condition.
QString TfrmQEI180::scopeEmpNo() const
{
    return search->hrStaff() ? search->empNo() : SessionEmpNo;
}

QString TfrmQEI180::scopeYear() const
{
    if (search->hrStaff())
        return search->year();
    // For users without the HR right the year comes from yearEndScope(), which is given the
    // session number as well as the search fields. Callers that need the year more than once keep
    // it in a local.
    return ps::yearEndScope(dbsDB(), false, SessionEmpNo, search->year(), search->empNo()).year;
}

// Extends the inherited column list, hence the leading comma. The CASE has no ELSE, so a value
// other than '1' is read as null. The alias must equal the name in LineColumns(); change the two
// together.
QString TfrmQEI180::LineSelectSQL() const
{
    return TfrmQEI113::LineSelectSQL() + QStringLiteral(", CASE WHEN L.YCAL_MERRY_YN = '1' THEN '1' END YCAL_MERRY_YN");
}

QList<TfrmYearEndLines::LineColumn> TfrmQEI180::LineColumns() const
{
    return TfrmQEI113::LineColumns() << LineColumn { QStringLiteral("YCAL_MERRY_YN") };
}

// Besides the button states this decides whether the screen may stay open: a user without the HR
// right is turned away when the Opening period does not cover the year. The inherited states are
// set first and then adjusted for the employee shown.
void TfrmQEI180::InputStateSet(int state)
{
    // m_closing is set before the message and CloseScreen(), so a call that arrives during or
    // after them returns here and the message is not shown twice.
    if (m_closing)
        return;
    const QString year = scopeYear();
    if (!search->hrStaff() && !ps::yearEndPeriodOpen(dbsDB(), year, ps::YearEndPeriod::Opening)) {
        m_closing = true;
        MsgBox(QStringLiteral("이용기간이 아닙니다."), QStringLiteral("사용불가"), MsgError);
        CloseScreen(this);
        return;
    }
    // New, edit and delete: HR staff always, others inside the input period.
    TfrmQEI113::InputStateSet(state);
    // What follows needs an employee on display. With Mode 0, or with cdsEmp closed or empty, the
    // method ends here and leaves m_resultOpen untouched.
    const bool shown = Mode != 0 && cdsEmp->isActive() && !cdsEmp->isEmpty();
    if (!shown)
        return;
    if (search->hrStaff())
        bbt_final_check->setEnabled(true);
    else if (ps::yearEndPeriodOpen(dbsDB(), year, ps::YearEndPeriod::Input))
        Pan_gongge->hide();
    // Kept for DoSearch(), which combines it with the confirmation flag to decide on
    // bbt_final_check.
    m_resultOpen = ps::yearEndPeriodOpen(dbsDB(), year, ps::YearEndPeriod::Result);
}

// Loads the employee and the base row of the year, then sets the buttons, the base panel and the
// elderly hint. The steps after EmployeeShown() depend on their order, since later settings
// override earlier ones.
void TfrmQEI180::DoSearch()
{
    if (!StartSearch(ps::isSettlementYear))
        return;
    const QString empNo = scopeEmpNo();
    // The inner join on QE020MS means that an employee without a base row for the year is not
    // found. That is why registration is enabled exactly when the search comes back empty.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr(ps::leaverAsOfSql(QStringLiteral("A"))), true)
            + QStringLiteral(" COALESCE(B.YCAL_TYPE, '9') YCAL_TYPE, B.YCAL_YEAR, CASE B.YCAL_TYPE WHEN '1' THEN '연말'"
                             " WHEN '2' THEN '중도' END YCAL_TYPE_NAME, COALESCE(B.YCAL_PDF_YN, 'N') YCAL_PDF_YN,"
                             " CASE WHEN B.YCAL_CHECK_DATE IS NULL THEN 'N' ELSE 'Y' END YCAL_CHECK_YN"
                             " FROM QA010MS A JOIN QE020MS B ON B.EMP_NO = A.EMP_NO AND B.YCAL_YEAR = :pYCAL_YEAR"
                             " JOIN QD040MS C ON C.EMP_NO = A.EMP_NO WHERE 1 = 1")
            + ps::leaverWindowSql(QStringLiteral("A"))
            + (empNo.isEmpty() ? QString() : QStringLiteral(" and A.EMP_NO = :pEMP_NO "))
            + QStringLiteral(" ORDER BY A.EMP_K_NAME, A.EMP_NO"));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year);
    ps::bindLeaverWindow(q, m_year);
    // Bound under the same condition that puts :pEMP_NO into the text, so the SQL and its
    // parameters stay in step.
    if (!empNo.isEmpty())
        q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    cdsEmp->open(q);
    q.close();
    const bool found = !cdsEmp->isEmpty();
    if (found) {
        EmployeeShown();
    } else {
        // Without a hit the person list is closed too, and Mode 0 makes InputStateSet() stop
        // before its employee part.
        cdsEmp->close();
        cdsDef->close();
        Mode = 0;
    }
    // These follow the search whatever the employee's showing set: the upload stays offered
    // until the data are in, also after the confirmation.
    BitBtn1->setEnabled(!found);
    BitBtn_print->setEnabled(found);
    // The query turns a missing YCAL_PDF_YN into 'N', so a base row without the flag counts as not
    // yet uploaded.
    BitBtn2->setEnabled(found && EmpValue("YCAL_PDF_YN") == u"N");
    BitBtn_FIX->setEnabled(found && EmpValue("YCAL_CHECK_YN") == u"N");
    SetInputState(1);
    // Stands after SetInputState(1) because m_resultOpen is worked out in InputStateSet(). This
    // opens the result to users without the HR right once the declaration is confirmed and the
    // Result period is open.
    if (found && EmpValue("YCAL_CHECK_YN") == u"Y" && m_resultOpen)
        bbt_final_check->setEnabled(true);
    // When nothing was found the struct keeps its initial values and is still shown, so that the
    // figures of the employee before do not stay in the panel.
    ps::SelfServiceBase base;
    if (found)
        ps::readSelfServiceBase(dbsDB(), EmpValue("EMP_NO"), m_year, base);
    cmbYCAL_TYPE->setCurrentIndex(0);
    showBase(base);
    lblOldHint->setText(elderlyHint(m_year));
}

// The lines here switch the two buttons off; switching them on is left to DoSearch(), which runs
// its own settings afterwards. With YCAL_CHECK_YN 'Y' and YCAL_PDF_YN 'N', the upload goes off
// here and comes on again there.
void TfrmQEI180::EmployeeShown()
{
    TfrmQEI113::EmployeeShown();
    Pan_gongge->setVisible(Value(QStringLiteral("YCAL_BASI")) == u"1");
    if (EmpValue("YCAL_CHECK_YN") == u"Y") {
        BitBtn_FIX->setEnabled(false);
        BitBtn2->setEnabled(false);
    }
    if (EmpValue("YCAL_PDF_YN") == u"Y")
        BitBtn2->setEnabled(false);
}

// The additional deductions belong to the person shown, so their panel is set again for each
// record and appears when YCAL_BASI is "1".
void TfrmQEI180::RecordShown()
{
    TfrmQEI113::RecordShown();
    Pan_gongge->setVisible(Value(QStringLiteral("YCAL_BASI")) == u"1");
}

// setChecked() does not emit clicked, so filling the panel runs none of the click handlers.
void TfrmQEI180::showBase(const ps::SelfServiceBase &base)
{
    chkYCAL_HM1D_HOUSE_YN->setChecked(base.house);
    chkYCAL_HM1D_MATE_YN->setChecked(base.mate);
    chkYCAL_HM2D_WOMN_YN->setChecked(base.woman);
    chkYCAL_HM2D_ONE_YN->setChecked(base.single);
    edYCAL_HM1D_FAM_20_CNT->setText(QString::number(base.children));
    edYCAL_HM1D_FAM_60_CNT->setText(QString::number(base.parents));
    edYCAL_HM1D_FAM_YO_CNT->setText(QString::number(base.siblings));
    edYCAL_HM2D_OBS_CNT->setText(QString::number(base.disabled));
    edYCAL_HM2D_OLD70_CNT->setText(QString::number(base.elderly));
}

// The braces fill the struct by position, so the order must be that of the fields in
// SelfServiceBase. An empty or non-numeric count becomes 0, because toInt() returns 0 on failure.
ps::SelfServiceBase TfrmQEI180::panelBase() const
{
    return { chkYCAL_HM1D_HOUSE_YN->isChecked(), chkYCAL_HM1D_MATE_YN->isChecked(), chkYCAL_HM2D_WOMN_YN->isChecked(),
        chkYCAL_HM2D_ONE_YN->isChecked(), edYCAL_HM1D_FAM_20_CNT->text().trimmed().toInt(),
        edYCAL_HM1D_FAM_60_CNT->text().trimmed().toInt(), edYCAL_HM1D_FAM_YO_CNT->text().trimmed().toInt(),
        edYCAL_HM2D_OBS_CNT->text().trimmed().toInt(), edYCAL_HM2D_OLD70_CNT->text().trimmed().toInt() };
}

void TfrmQEI180::DoSave()
{
    // The persons' save without the dependants screen's reminder about the base data.
    TfrmYearEndLines::DoSave();
}

void TfrmQEI180::ControlExit(QWidget *control)
{
    // The child box follows the birth date for users without the HR right only.
    if (search->hrStaff() && control == medYCAL_RESI)
        TfrmYearEndLines::ControlExit(control);
    else
        TfrmQEI113::ControlExit(control);
    // Outside modes 2 and 3 no person is being entered or changed, so moving through the fields
    // leaves the boxes as they are.
    if (Mode != 2 && Mode != 3)
        return;
    if (control == chkYCAL_CHID_YN)
        Pan_gongge->setVisible(chkYCAL_CHID_YN->isChecked());
    applyPersonRules();
}

// Works out from relation and resident number which of three deduction boxes can be used. It sets
// whether they are enabled and leaves their checks alone.
void TfrmQEI180::applyPersonRules()
{
    // The rules compare the position in the list, not its text, so the order of the entries in
    // cmbYCAL_RERA matters. With nothing chosen the index is -1, which matches neither "0" nor "1"
    // or "2".
    const QString relation = QString::number(cmbYCAL_RERA->currentIndex());
    const QString resident = medYCAL_RESI->text().remove(QLatin1Char('-')).trimmed();
    // In a resident number the seventh digit tells the sex: for 900101-2 and six more digits,
    // index 6 after removing the hyphen is '2', a woman. With fewer than seven characters kind is
    // null and the women's box stays disabled.
    const QChar kind = resident.size() > 6 ? resident.at(6) : QChar();
    chkYCAL_ONE_YN->setEnabled(relation == u"0");
    chkYCAL_WOMN_YN->setEnabled(relation == u"0" && (kind == u'2' || kind == u'4'));
    // For relations 1 and 2 the box depends on the birth date in the resident number, judged for
    // the settlement year; any other relation leaves it enabled.
    if (relation == u"1" || relation == u"2")
        chkYCAL_OLD_YN->setEnabled(ps::elderlyBoxEnabled(m_year, ps::birthDateOfResidentNumber(resident, m_year)));
    else
        chkYCAL_OLD_YN->setEnabled(true);
}

void TfrmQEI180::cmbYCAL_RERAChange()
{
    // Applies the rules at once instead of waiting until the list is left, under the same mode
    // condition as ControlExit().
    if (Mode == 2 || Mode == 3)
        applyPersonRules();
}

void TfrmQEI180::chkYCAL_BASI_YNClick()
{
    // Reads the box instead of the YCAL_BASI field used when a record is shown, so the panel
    // follows the click at once.
    Pan_gongge->setVisible(chkYCAL_BASI_YN->isChecked());
}

void TfrmQEI180::chkYCAL_MERRY_YNClick()
{
    // Whichever of the two connected boxes was clicked, Panel2 follows the birth and adoption box.
    Panel2->setVisible(chkYCAL_BON_YN->isChecked());
}

void TfrmQEI180::bbt_basicClick()
{
    // Painted at the first click and kept in the label; later clicks just show the panel again.
    if (QRImage1->pixmap().isNull())
        QRImage1->setPixmap(basicDeductionPicture());
    Pan_basic_info->show();
}

void TfrmQEI180::Button2Click()
{
    Pan_basic_info->hide();
    // The lists take the height the panels leave.
    for (QWidget *w : { static_cast<QWidget *>(Panel11), static_cast<QWidget *>(Pan_basic_info) })
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Registers the base data in the panel for the employee and year in scope. The checks come before
// the transaction, so a refusal leaves nothing open.
void TfrmQEI180::BitBtn3Click()
{
    // An index of -1 means that nothing is chosen.
    if (cmbYCAL_TYPE->currentIndex() < 0) {
        Refuse(cmbYCAL_TYPE, QStringLiteral("정산구분을 선택하세요."), QStringLiteral("입력오류"));
        return;
    }
    const QString year = scopeYear();
    if (!settlement::allowUnlessFileCreated(year, QStringLiteral("저장")))
        return;
    dbsDB().beginIfNone();
    ps::RegisterSelfService(
        dbsDB(), scopeEmpNo(), year, panelBase(), chk_equal->isChecked(), { SessionEmpNo, LocalIP });
    dbsDB().commit();
    SaveOk = 1;
    MsgBox(QStringLiteral("기초입력 완료되었습니다. "), QStringLiteral("기초입력"), MsgInformation);
    // The new search finds the row just written, which turns registration off and offers the steps
    // that follow it.
    bbtSearchClick();
}

QString TfrmQEI180::TaxDataReaderPath()
{
    // The key is TaxDataReader in the section YearEnd of insa.ini in ExeDir; the path below
    // applies when it is missing. The settings are opened on each call, so a changed entry counts
    // at the next upload.
    const QSettings ini(QDir(ExeDir).filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("YearEnd/TaxDataReader"), QStringLiteral("c:\\통합시스템\\NTS_Reader_CS.exe"))
        .toString();
}

void TfrmQEI180::BitBtn2Click()
{
    const QString caption = QStringLiteral("자료 입력 확인");
    if (MsgBox(QStringLiteral("국세청 간소화서비스 자료는 1회만 업로드하세요.\r다시 업로드하시려면 인사팀에게 삭제 "
                              "요청하시고 진행하세요. PDF자료를 업로드 하시겠습니까?"),
            caption, MsgQuestion)
        != MsgYes)
        return;
    if (MsgBox(QStringLiteral("부양가족자료 입력이 완료된 후 국세청 간소화서비스 자료를 업로드하세요.\rPDF자료를 "
                              "업로드 하시겠습니까?"),
            caption, MsgQuestion)
        != MsgYes)
        return;
    // Started without a shell: the employee number is the reader's only argument.
    const QString program = TaxDataReaderPath();
    // startDetached() tells whether the program could be started, not how it ended. The reader
    // runs on by itself, so the upload button changes at a later search, when YCAL_PDF_YN is read
    // again.
    if (!QProcess::startDetached(program, { scopeEmpNo() }))
        MsgBox(QStringLiteral("국세청 간소화자료 프로그램을 실행할 수 없습니다.\r") + program,
            QStringLiteral("실행불가"), MsgError);
}

void TfrmQEI180::BitBtn_printClick()
{
    auto *viewer = new TfrmQEP113();
    // Set before show(), so the viewer has its parameters when it opens: the year first, then the
    // employee number.
    viewer->ReportParams = forms::ReportParamString({ scopeYear(), scopeEmpNo() }, forms::ParamJoin::Spaced);
    viewer->show();
}

// Confirms the declaration after a check and a question. Year and employee number are read once,
// so the check, the question and the write all refer to the same declaration.
void TfrmQEI180::BitBtn_FIXClick()
{
    const QString year = scopeYear();
    const QString empNo = scopeEmpNo();
    // The text returned is both finding and message: empty lets the confirmation go on, anything
    // else is shown and ends it before the question.
    const QString mismatch = ps::declarationMismatch(dbsDB(), empNo, year);
    if (!mismatch.isEmpty()) {
        MsgBox(mismatch, QStringLiteral("자료확인"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("[") + year + QStringLiteral("년] 연말정산 소득공제 신고서를 \r확정 하시겠습니까?"),
            QStringLiteral("신고서확인"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    ps::ConfirmDeclaration(dbsDB(), empNo, year, { SessionEmpNo, LocalIP });
    dbsDB().commit();
    SaveOk = 1;
    MsgBox(QStringLiteral("소득공제 신고서가  확인되었습니다. "), QStringLiteral("신고서확인"), MsgInformation);
    // Goes off at once; the search that follows sets it again from the stored YCAL_CHECK_YN.
    BitBtn_FIX->setEnabled(false);
    bbtSearchClick();
}

void TfrmQEI180::bbt_final_checkClick()
{
    // The earner's copy; the report's settlement type stays empty.
    settlement::openYearEndReceipt(scopeYear(), scopeEmpNo(), QString(), QStringLiteral("1"));
}

void TfrmQEI180::chk_equalClick()
{
    // Clearing the box takes nothing back: values copied in earlier stay in the panel.
    if (!chk_equal->isChecked())
        return;
    ps::SelfServiceBase last;
    // For the year 2025 this reads the base row of 2024. When there is none, the panel keeps what
    // it shows.
    if (!ps::readSelfServiceBase(dbsDB(), scopeEmpNo(), QString::number(scopeYear().toInt() - 1), last))
        return;
    // Last year's flags are added to what is checked, never taken away.
    ps::SelfServiceBase shown = panelBase();
    last.house = last.house || shown.house;
    last.mate = last.mate || shown.mate;
    last.woman = last.woman || shown.woman;
    last.single = last.single || shown.single;
    // The counts in last were not merged, so they replace those of the panel. With the householder
    // box checked and 1 child shown, and last year unchecked with 2 children, the panel then shows
    // it checked with 2.
    showBase(last);
}

// Writes the panel over the base data already registered. HR staff are not bound to the Input
// period, other users are, and both must pass the file check. No search follows, since the panel
// is itself the source of what was written.
void TfrmQEI180::bbt_basic_saveClick()
{
    const QString year = scopeYear();
    if (!search->hrStaff() && !ps::yearEndPeriodOpen(dbsDB(), year, ps::YearEndPeriod::Input)) {
        MsgBox(QStringLiteral("이용기간이 아닙니다."), QStringLiteral("사용불가"), MsgError);
        return;
    }
    if (!settlement::allowUnlessFileCreated(year, QStringLiteral("수정")))
        return;
    dbsDB().beginIfNone();
    ps::UpdateSelfServiceBase(dbsDB(), scopeEmpNo(), year, panelBase(), { SessionEmpNo, LocalIP });
    dbsDB().commit();
    MsgBox(QStringLiteral("기초자료가 수정되었습니다. "), QStringLiteral("저장"), MsgInformation);
}
