/*
 * Assigns existing attendance cards to labourers, with their departments, dates, usage switches
 * and hours. DoSearch loads the cards into cdsDef; showCard then sets the check boxes and the time
 * slot, which are not bound to the record, and loads the card's earlier holders into the second
 * grid. While a card is edited, the look-ups and the time controls write into the record through
 * SetValue. DoSave joins the record's fields and the boxes into one CardAssignment, stores it in a
 * transaction and reloads the list.
 */
#include "labour/cards/QGI310.h"

#include "database/procs/labour/cards/CardRules.h"
#include "framework/binding/Binding.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/cards/CardLookups.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QLabel>

using namespace insa;
using forms::Builder;
namespace cards = insa::labour::cards;

TfrmQGI310::TfrmQGI310(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQGI310"));
    setWindowTitle(QStringLiteral("출퇴근카드 등록"));
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 90, 10);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchEMP_K_NAME"), {}, 90);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    cds310DT = Builder::dataSet(this, QStringLiteral("cds310DT"));
    Builder disp(panDisp);
    rgrDef = disp.grid(QStringLiteral("rgrDef"), cdsDef,
        { { "ACCEPT_NO", "관리번호", 60 }, { "RF_NUMBER", "RF카드번호", 90 }, { "LAB_NO", "사원번호", 85 },
            { "LAB_K_NAME", "성명", 60 }, { "WORK_AREA_NAME", "인사부서", 90 }, { "ACC_DEPT_NAME", "회계부서", 90 },
            { "LAB_BGN_DATE2", "근무시작일", 80 }, { "LAB_END_DATE2", "근무종료일", 80 },
            { "LAB_BGN_DATE", "사용시작일자", 85 }, { "LAB_END_DATE", "사용종료일자", 85 },
            { "CARD_STATUS", "카드상태", 60 }, { "USE_YN", "사용여부", 60 }, { "SKI_YN", "패트롤/스키학교", 100 },
            { "SKI_ALL_YN", "교  육", 50 }, { "LIFT_YN", "리프트/제설", 75 }, { "JOO_YN", "주 간 권", 60 },
            { "HOO_YN", "후 야 권", 60 }, { "SKI_USE_YN", "스키 이용 유무", 90 }, { "PASSTIME", "마지막사용시간", 130 },
            { "WORK_REM", "비   고", 150 }, { "MEMBER_NO", "회원번호", 90 } });
    rgr310DT = disp.grid(QStringLiteral("rgr310DT"), cds310DT,
        { { "LAB_NO", "사원번호", 85 }, { "LAB_K_NAME", "성명", 70 }, { "WORK_AREA_NAME", "인사부서", 100 },
            { "DEPT_NAME", "회계부서", 100 }, { "CARD_PROV_DATE", "카드지급일", 80 },
            { "CARD_RETU_DATE", "카드회수일", 80 } });
    rgr310DT->setFixedHeight(150);
    // Both grids are read only, and a click on a column title sorts that grid's data by the
    // column's field.
    for (widgets::Grid *g : { rgrDef, rgr310DT }) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(g, &widgets::Grid::titleClicked, this,
            widgets::handler(this, [g](int column) { g->dataSet()->setIndexFieldNames(g->column(column).field); }));
    }
    SetRecordList(cdsDef, rgrDef);
    // An empty search leaves the list open; the switches and the time slot are shown by the card.
    CloseEmptyList = false;
    LoadUnboundControls = false;
    // The holder the card had: a holder typed in its place is looked up.
    KeepValueOf(QStringLiteral("LAB_NO"));
    rgrDef->setDrawCellHandler(
        [this](int row, int column, widgets::CellStyle &style) { drawCell(row, column, style); });

    panInput->setFixedWidth(330);
    Builder in(panInput);
    in.captionWidth(90);
    // Binds an edit to a field of cdsDef. Names and fields are plain ASCII, but the captions are
    // Korean and have to be decoded as UTF-8.
    auto dbEdit = [this](Builder &b, const char *name, const char *caption, const char *field, int width = 0) {
        return b.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(field), width);
    };
    dbeACCEPT_NO = dbEdit(in, "dbeACCEPT_NO", "관리번호", "ACCEPT_NO", 60);
    dbeRF_NUMBER = dbEdit(in, "dbeRF_NUMBER", "RF_NUMBER", "RF_NUMBER", 100);
    Builder emp = in.row();
    dedEMP_NO = dbEdit(emp, "dedEMP_NO", "사원번호", "LAB_NO", 85);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = dbEdit(emp, "dedEMP_K_NAME", "", "LAB_K_NAME");
    Builder aff = in.row();
    dbeMPCM_DEPT = dbEdit(aff, "dbeMPCM_DEPT", "인사부서", "WORK_AREA", 45);
    ppwMPCM_DEPT_CODE = aff.add<TDeptBtn>(QStringLiteral("ppwMPCM_DEPT_CODE"));
    dbeDEPT_NAME = dbEdit(aff, "dbeDEPT_NAME", "", "WORK_AREA_NAME");
    Builder acc = in.row();
    dbeACC_DEPT_CODE = dbEdit(acc, "dbeACC_DEPT_CODE", "회계부서", "ACC_DEPT_CODE", 45);
    ppwACC_DEPT_CODE = acc.add<TDeptBtn>(QStringLiteral("ppwACC_DEPT_CODE"));
    dbeACC_DEPT_NAME = dbEdit(acc, "dbeACC_DEPT_NAME", "", "ACC_DEPT_NAME");
    dbeCard_bgn_date = dbEdit(in, "dbeCard_bgn_date", "카드지급일", "CARD_PROV_DATE", 80);
    dbeCard_end_date = dbEdit(in, "dbeCard_end_date", "카드회수일", "CARD_RETU_DATE", 80);
    dbeWork_Name = dbEdit(in, "dbeWork_Name", "관리부서명", "WORK_NAME");
    DBEdit3 = dbEdit(in, "DBEdit3", "사용시작일", "LAB_BGN_DATE", 80);
    DBEdit4 = dbEdit(in, "DBEdit4", "사용종료일", "LAB_END_DATE", 80);
    chkUse_YN = in.check(QStringLiteral("chkUse_YN"), QStringLiteral("사용  유무"));
    dbeSKI_USE_YN = dbEdit(in, "dbeSKI_USE_YN", "리프트이용", "SKI_USE_YN", 30);
    chkBusiness_YN = in.check(QStringLiteral("chkBusiness_YN"), QStringLiteral("패트롤/스키학교"));
    chkLIFT_YN = in.check(QStringLiteral("chkLIFT_YN"), QStringLiteral("리프트/제설"));
    chkSKI_ALL_YN = in.check(QStringLiteral("chkSKI_ALL_YN"), QStringLiteral("교      육"));
    chkJoo_YN = in.check(QStringLiteral("chkJoo_YN"), QStringLiteral("주 간 권"));
    chkHoo_YN = in.check(QStringLiteral("chkHoo_YN"), QStringLiteral("후 야 권"));
    // Hidden but still in use: showCard fills both boxes from the record and DoSave writes them
    // back, so a stored Y survives an edit made here.
    chkJoo_YN->hide();
    chkHoo_YN->hide();
    // The combo lists the slots in the order of timeSlots(), because dbeUSE_PARTChange uses the
    // chosen index to pick from that list and showCard sets the index that timeSlotOf returns.
    forms::CodeItems slots;
    for (const cards::TimeSlot &slot : cards::timeSlots())
        slots.append({ slot.caption, slot.from });
    dbeUSE_PART = in.combo(QStringLiteral("dbeUSE_PART"), QStringLiteral("이용시간"), slots, 180);
    Builder times = in.row();
    dbeFROM_TIME = dbEdit(times, "dbeFROM_TIME", "이용  시간", "FROM_TIME", 55);
    dbeTO_TIME = dbEdit(times, "dbeTO_TIME", "~", "TO_TIME", 55);
    dbeWORK_KIND = dbEdit(in, "dbeWORK_KIND", "", "WORK_KIND");
    // The field has no visible control; chkSKI_ALL_YNClick clears it and DoSave stores it.
    dbeWORK_KIND->hide();
    dbeWork_Rem = dbEdit(in, "dbeWork_Rem", "비      고", "WORK_REM");
    dbeWork_Rem->setMaxLength(50);
    // The Korean word is both caption and stored value, so changing a word here would no longer
    // match the cards already saved with it.
    forms::CodeItems states;
    for (const char *state : { "정상", "분실", "파손", "기타" })
        states.append({ QString::fromUtf8(state), QString::fromUtf8(state) });
    dbeCARD_SATUS = in.dbCombo(QStringLiteral("dbeCARD_SATUS"), QStringLiteral("카드  상태"), cdsDef,
        QStringLiteral("CARD_STATUS"), states, 100);
    // The first captions of the lines of several controls align with the lines above.
    for (const char *caption : { "lblEMP_NO", "lblMPCM_DEPT", "lblACC_DEPT_CODE", "lblFROM_TIME" })
        if (auto *label = findChild<QLabel *>(QLatin1String(caption)))
            label->setFixedWidth(90);

    // This screen only changes cards that exist; new ones are inserted by TfrmQGI301.
    AllowAdd = AllowDelete = AllowPrint = AllowPreview = 0;
    for (QWidget *button : { bbtDelete, bbtPrint, bbtPreview })
        button->hide();
    // activated comes only from a choice by the user, not from setCurrentIndex. So showCard can
    // set the combo without writing times into the record.
    connect(dbeUSE_PART, QOverload<int>::of(&QComboBox::activated), this,
        widgets::handler(this, [this](int) { dbeUSE_PARTChange(); }));
    // clicked is likewise not sent by setChecked, so showing a card does not overwrite its hours.
    connect(chkSKI_ALL_YN, &QCheckBox::clicked, this, widgets::handler(this, [this] { chkSKI_ALL_YNClick(); }));
}

void TfrmQGI310::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // Read once and given to both look-ups, so they start from the same labourer number.
    const QString lowest = cards::lowestLabourerNo(dbsDB());
    cards::setLabourerLookup(ppwSearchEMP_NO, lowest, false);
    ppwSearchEMP_NO->LinkControl = edtSearchEMP_NO;
    ppwSearchEMP_NO->OnClick = [this](QObject *) { searchHolderChosen(); };
    cards::setLabourerLookup(ppwEMP_NO, lowest, true);
    ppwEMP_NO->LinkControl = dedEMP_NO;
    ppwEMP_NO->OnClick = [this](QObject *) { holderChosen(); };
    for (TDeptBtn *b : { ppwMPCM_DEPT_CODE, ppwACC_DEPT_CODE }) {
        b->DeptAcc = true;
        // The department look-ups go by the database server's date and not by the workstation
        // clock.
        b->RefeDate = QDate::fromString(dbsDB().serverDate(), QStringLiteral("yyyy-MM-dd"));
    }
    ppwMPCM_DEPT_CODE->OnClick = [this](QObject *) {
        deptChosen(ppwMPCM_DEPT_CODE, QStringLiteral("WORK_AREA"), QStringLiteral("WORK_AREA_NAME"));
    };
    ppwACC_DEPT_CODE->OnClick = [this](QObject *) {
        deptChosen(ppwACC_DEPT_CODE, QStringLiteral("ACC_DEPT_CODE"), QStringLiteral("ACC_DEPT_NAME"));
    };
    SetInputState(0);
}

void TfrmQGI310::InputStateSet(int state)
{
    // FormCreate asks for state 0 before any search; with no card loaded this unticks the boxes
    // and empties the history.
    if (state == 0)
        showCard();
    // Only Edit opens the panel, as this screen has no New.
    const bool editing = Mode == 2;
    SetPanelEditable(panInput, !editing, true);
    // These five stay read only even in Edit. The loop has to follow SetPanelEditable, which would
    // open them again.
    for (QWidget *w :
        std::initializer_list<QWidget *> { dbeACCEPT_NO, dbeRF_NUMBER, dedEMP_K_NAME, dbeWork_Name, dbeSKI_USE_YN })
        SetControlEditable(w, true, true);
}

// Colours the USE_YN column alone: Y is blue on light blue, N red on a light brown. Other values
// keep the grid's own colours.
void TfrmQGI310::drawCell(int row, int column, widgets::CellStyle &style)
{
    if (rgrDef->column(column).field != u"USE_YN")
        return;
    const QString use = rgrDef->cellText(row, column);
    if (use == u"Y") {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 255);
    } else if (use == u"N") {
        style.foreground = QColor(255, 0, 0);
        style.background = QColor(240, 220, 200);
    }
}

// ---- Look-ups

void TfrmQGI310::searchHolderChosen()
{
    // A cancelled look-up or a row that is too short leaves the number and name as they are.
    if (ppwSearchEMP_NO->ModalResult != mrOk || ppwSearchEMP_NO->ReturnValue.size() < 2)
        return;
    // The search form of setLabourerLookup returns the name first and the number second.
    wlbSearchEMP_K_NAME->setText(ppwSearchEMP_NO->ReturnValue.at(0).trimmed());
    edtSearchEMP_NO->setText(ppwSearchEMP_NO->ReturnValue.at(1).trimmed());
}

void TfrmQGI310::holderChosen()
{
    const QStringList &row = ppwEMP_NO->ReturnValue;
    if (ppwEMP_NO->ModalResult != mrOk || row.size() < 8 || !cdsDef->isEditing())
        return;
    // The targets follow the eight columns of the holder look-up by position; nullptr skips
    // contract kind and resident number, which the card does not take over. Column 4, for example,
    // goes to WORK_AREA, and column 6, the labourer's DEPT_CODE, to ACC_DEPT_CODE.
    const char *fields[]
        = { "LAB_NO", "LAB_K_NAME", nullptr, nullptr, "WORK_AREA", "WORK_AREA_NAME", "ACC_DEPT_CODE", "ACC_DEPT_NAME" };
    for (int i = 0; i < 8; ++i)
        if (fields[i])
            SetValue(QLatin1String(fields[i]), row.at(i).trimmed());
}

// Serves both department buttons. Code and name are set together so that they agree, and a row
// with a blank code is ignored.
void TfrmQGI310::deptChosen(TDeptBtn *button, const QString &codeField, const QString &nameField)
{
    if (button->ModalResult != mrOk || button->ReturnValue.size() < 2 || button->ReturnValue.at(0).trimmed().isEmpty()
        || !cdsDef->isEditing())
        return;
    SetValue(codeField, button->ReturnValue.at(0).trimmed());
    SetValue(nameField, button->ReturnValue.at(1).trimmed());
}

// ---- The current card

void TfrmQGI310::RecordShown()
{
    // The boxes are not bound, so showing the card again during an edit would replace ticks that
    // are not saved yet.
    if (!cdsDef->isEditing())
        showCard();
}

// Brings the unbound controls in line with the current card. Only a Y ticks a box, so a blank
// field counts as no; without a card every box is cleared and the first time slot is selected.
void TfrmQGI310::showCard()
{
    const bool row = cdsDef->isActive() && !cdsDef->isEmpty();
    const QList<QPair<widgets::CheckBox *, const char *>> boxes { { chkUse_YN, "USE_YN" }, { chkBusiness_YN, "SKI_YN" },
        { chkLIFT_YN, "LIFT_YN" }, { chkSKI_ALL_YN, "SKI_ALL_YN" }, { chkJoo_YN, "JOO_YN" }, { chkHoo_YN, "HOO_YN" } };
    for (const auto &[box, field] : boxes)
        box->setChecked(row && Value(QLatin1String(field)) == u"Y");
    // The slot is recognised by its start time alone; TO_TIME plays no part.
    dbeUSE_PART->setCurrentIndex(row ? cards::timeSlotOf(Value(QStringLiteral("FROM_TIME"))) : 0);
    loadHistory();
}

void TfrmQGI310::loadHistory()
{
    // Closed before the check, so the previous card's holders do not stay on display when the list
    // is empty.
    cds310DT->close();
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    db::Query q(dbsDB(), cards::historySql());
    // The history belongs to the card and not to the holder: it is found by the card number, cut
    // to the length the reader delivers.
    q.bind(QStringLiteral("pRF_NUMBER"), Value(QStringLiteral("RF_NUMBER")).left(cards::kSerialLength));
    q.exec();
    cds310DT->open(q);
}

void TfrmQGI310::dbeUSE_PARTChange()
{
    if (!cdsDef->isEditing())
        return;
    const int i = dbeUSE_PART->currentIndex();
    // An index outside the list, such as -1 for no selection, gives a default TimeSlot instead of
    // reading past the end.
    const cards::TimeSlot slot = i >= 0 && i < cards::timeSlots().size() ? cards::timeSlots().at(i) : cards::TimeSlot();
    SetValue(QStringLiteral("FROM_TIME"), slot.from);
    SetValue(QStringLiteral("TO_TIME"), slot.to);
}

// Ticking the box sets the fixed education hours in place of those in the record; unticking clears
// them.
void TfrmQGI310::chkSKI_ALL_YNClick()
{
    if (!cdsDef->isEditing())
        return;
    const bool education = chkSKI_ALL_YN->isChecked();
    SetValue(QStringLiteral("FROM_TIME"), education ? QLatin1String(cards::kEducationFrom) : QString());
    SetValue(QStringLiteral("TO_TIME"), education ? QLatin1String(cards::kEducationTo) : QString());
    // The work kind is cleared only on unticking; a tick leaves it as it was.
    if (!education)
        SetValue(QStringLiteral("WORK_KIND"), QString());
}

// ---- Hooks

void TfrmQGI310::DoSearch()
{
    cdsDef->close();
    cds310DT->close();
    const QString holder = edtSearchEMP_NO->text().trimmed();
    qryQuery->close();
    // The statement depends on whether a search number was typed. The binding below uses the same
    // test, because pLAB_NO is meant only for the filtered form.
    qryQuery->prepare(cards::assignmentListSql(!holder.isEmpty(), dbsDB().engine()));
    if (!holder.isEmpty())
        qryQuery->bind(QStringLiteral("pLAB_NO"), db::likeContains(holder));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // Set after the open, when the fields exist. In Delphi mask notation the 0 keeps the colon out
    // of the stored value, so 0830 is shown as 08:30.
    for (const char *time : { "FROM_TIME", "TO_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    // The edits show the times through their new mask.
    if (!cdsDef->isEmpty())
        cdsDef->first();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQGI310::DoEdit()
{
    // Without a card the mode returns to browsing, so the panel is not opened for nothing.
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        Mode = 1;
        return;
    }
    TfrmRecordForm::DoEdit();
    // A card without an issue date gets today's date from the server; a date already there is
    // kept. The hyphens are removed, so yyyy-MM-dd is stored as yyyyMMdd.
    if (Value(QStringLiteral("CARD_PROV_DATE")).trimmed().isEmpty())
        SetValue(QStringLiteral("CARD_PROV_DATE"), dbsDB().serverDate().remove(u'-'));
    dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI310::DoSave()
{
    // Lets the bound controls hand over text still being typed before the fields are read below.
    Q_EMIT cdsDef->updateRecord();
    // The boxes are not bound, so their state is read from the controls, while everything else
    // comes from the record. The pairs of box and field must match those in showCard.
    auto yn = [](const QCheckBox *box) { return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); };
    cards::CardAssignment card;
    card.acceptNo = Value(QStringLiteral("ACCEPT_NO"));
    card.rfNumber = Value(QStringLiteral("RF_NUMBER"));
    card.memberNo = Value(QStringLiteral("MEMBER_NO"));
    card.labNo = Value(QStringLiteral("LAB_NO"));
    card.labName = Value(QStringLiteral("LAB_K_NAME"));
    card.workArea = Value(QStringLiteral("WORK_AREA"));
    card.workAreaName = Value(QStringLiteral("WORK_AREA_NAME"));
    card.accDeptCode = Value(QStringLiteral("ACC_DEPT_CODE"));
    card.provDate = Value(QStringLiteral("CARD_PROV_DATE"));
    card.retuDate = Value(QStringLiteral("CARD_RETU_DATE"));
    card.bgnDate = Value(QStringLiteral("LAB_BGN_DATE"));
    card.endDate = Value(QStringLiteral("LAB_END_DATE"));
    card.useYn = yn(chkUse_YN);
    card.skiYn = yn(chkBusiness_YN);
    card.skiAllYn = yn(chkSKI_ALL_YN);
    card.jooYn = yn(chkJoo_YN);
    card.hooYn = yn(chkHoo_YN);
    card.liftYn = yn(chkLIFT_YN);
    card.fromTime = Value(QStringLiteral("FROM_TIME"));
    card.toTime = Value(QStringLiteral("TO_TIME"));
    card.workKind = Value(QStringLiteral("WORK_KIND"));
    card.workRem = Value(QStringLiteral("WORK_REM"));
    card.cardStatus = Value(QStringLiteral("CARD_STATUS"));

    db::Connection &db = dbsDB();
    db.beginIfNone();
    // KeptValue() is the holder the card had before the edit, passed beside the new one in
    // card.labNo. On false the user is sent back to the holder number and the card stays in edit.
    if (!cards::saveAssignment(db, card, KeptValue(), { SessionEmpNo, LocalIP })) {
        Refuse(dedEMP_NO, QStringLiteral("사원번호를 확인하세요"), QStringLiteral("사원번호등록요망"));
        return;
    }
    db.commit();
    cdsDef->post();
    SaveOk = 1;
    // Set before DoSearch, whose input state would otherwise find Mode 2 and leave the panel open.
    Mode = 1;
    DoSearch();
    // The member number was copied into card before the reload, and unlike the holder it has no
    // control on this screen, so it still identifies the card.
    cdsDef->locate(QStringLiteral("MEMBER_NO"), { card.memberNo });
    cdsDefAfterScroll();
}

// A cancel also clears the search number.
void TfrmQGI310::DoCancel()
{
    edtSearchEMP_NO->clear();
    wlbSearchEMP_K_NAME->clear();
    TfrmRecordForm::DoCancel();
}

// The search number and a changed holder number look themselves up.
void TfrmQGI310::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchEMP_NO) {
        if (edtSearchEMP_NO->text().trimmed().isEmpty()) {
            // Clears text made of blanks too, and removes the name so that it does not stand
            // beside an empty number.
            edtSearchEMP_NO->clear();
            wlbSearchEMP_K_NAME->clear();
        } else {
            ppwSearchEMP_NO->PopupClick();
        }
        return;
    }
    // A holder number typed in place of the one the card had is looked up.
    if (control == dedEMP_NO && Mode == 2 && !dedEMP_NO->text().trimmed().isEmpty()
        && dedEMP_NO->text().trimmed() != KeptValue().trimmed())
        ppwEMP_NO->PopupClick();
}

void TfrmQGI310::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Worked out before the base class runs, because key is passed by reference and may be changed
    // there. Enter with Ctrl does not count.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    if (enter && bbtSearch->isEnabled() && panSearch->isAncestorOf(control))
        bbtSearch->click();
}
