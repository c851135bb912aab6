/*
 * Assigns rooms in staff lodgings to occupants and keeps the stays. DoSearch fills cdsRoom with
 * the rooms of one village on a reference date, and moving through them makes LoadStays fill
 * cdsDef with the stays of the current room. The occupant kind steers the entry: it picks the
 * pop-up that finds the person, the length of the number and whether a remark is shown. DoSave and
 * DoDelete write stays to QI020MS, while BitBtn1Click followed by BitBtn2Click changes a room's
 * capacity and remark in QI010MS. FormCreate has to run before a look-up, since it gives the
 * pop-ups their statements. Print and Excel read the database again with wider selects.
 */
#include "facilities/dorms/QII020.h"

#include "database/procs/facilities/DormRules.h"
#include "facilities/dorms/QIP020.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

using namespace insa;
using facilities::StayKindNameSQL;
using facilities::StayPresentSQL;
using forms::Builder;

namespace {

// The native error code that DoSave answers with the duplicate message instead of passing the
// error on.
constexpr int kUniqueViolation = 1;
// The lowest labourer number that is matched as an occupant.
const QString kFirstLabourerNo = QStringLiteral("16100000");
// The parameter name handed to StayPresentSQL; the callers bind the reference date under this same
// name, so a change here has to be made in their bind lists too.
const QString kSearchDate = QStringLiteral("pDATE");

// The names of occupants by number: employees, labourers and contractor staff (P_NO, P_NAME).
QString namesSQL()
{
    // The union keeps duplicates, so a number found in two of the tables would double its stay in
    // the room's count. The column names come from the first select; the other two must keep the
    // order number, name.
    return QStringLiteral("select EMP_NO as P_NO, EMP_K_NAME as P_NAME from QA010MS "
                          "union all select LAB_NO, LAB_K_NAME from QG010MS "
                          "union all select MPCM_NO, MPCM_K_NAME from QI120MS");
}

// The occupants' person data by number: employees with a listed position, labourers from the
// first labourer number on and contractor staff. Personal values stay protected here; the
// statements that join this read them through FN_ZA010MS_04 for their few rows.
QString personsSQL()
{
    // The three selects must list the same eleven columns in the same order, because the names
    // P_NO to P_ADDR2 come from the first one alone. Labourers put their contract type in the
    // position code and their work area in P_AFF; contractor staff get the fixed position '01'.
    // The labourer limit compares text: 16099999 is left out and 16100000 is taken.
    return QStringLiteral(
        "select E.EMP_NO as P_NO, E.EMP_K_NAME as P_NAME, E.EMP_POS_CODE as P_POS_CODE, %1 as P_POS_NAME, "
        "       E.EMP_AFF_DEPT_CODE as P_AFF, E.EMP_ACC_DEPT_CODE as P_ACC, E.EMP_RET_DATE as P_RET_DATE, "
        "       E.EMP_MOBIL_NO as P_MOBIL, E.EMP_SOC_ID as P_SOC_ID, E.EMP_ADDR1 as P_ADDR1, E.EMP_ADDR2 as P_ADDR2 "
        "  from QA010MS E "
        " where exists (select 1 from ZX010MS Z where Z.HEAD = 'Q005' and Z.DETAIL = E.EMP_POS_CODE) "
        "union all "
        "select L.LAB_NO, L.LAB_K_NAME, L.CONT_TYPE, "
        "       case L.CONT_TYPE when '0' then 'A/B' when '1' then '계절A/B' when '2' then '일용직' when '3' then "
        "'실습' end, "
        "       L.WORK_AREA, L.DEPT_CODE, L.LAB_END_DATE, L.LAB_MOBI, L.RESI_NO, L.LAB_ADDR1, L.LAB_ADDR2 "
        "  from QG010MS L "
        " where L.LAB_NO >= '%2' "
        "union all "
        "select M.MPCM_NO, M.MPCM_K_NAME, '01', '용역', M.MPCM_AFF_DEPT_CODE, M.MPCM_ACC_DEPT_CODE, M.MPCM_END_DATE, "
        "       M.MPCM_MOBI, M.RESI_NO, M.MPCM_ADDR_1, M.MPCM_ADDR_2 "
        "  from QI120MS M")
        .arg(CodeNameSQL(QStringLiteral("Q005"), SqlExpr("E.EMP_POS_CODE")), kFirstLabourerNo);
}

// Works only in statements that join personsSQL under the alias P. TRIM drops the separating blank
// when one half is missing, so a first part "A" with no second part gives "A" and not "A ".
const QString kAddressSQL
    = QStringLiteral("TRIM(COALESCE(FN_ZA010MS_04(P.P_ADDR1), '') || ' ' || COALESCE(FN_ZA010MS_04(P.P_ADDR2), ''))");

// The kind items of the occupant combo.
const forms::CodeItems &kindItems()
{
    // The codes are stored in LODG_PERS_TYPE and are repeated in KindButton, in
    // cmbLODG_PERS_TYPEChange and as the KIND literals of the pop-up statements. Kind 3 has no
    // pop-up: its occupant is typed in as free text.
    static const forms::CodeItems items { { QStringLiteral("사원"), QStringLiteral("1") },
        { QStringLiteral("노무"), QStringLiteral("2") }, { QStringLiteral("외부"), QStringLiteral("3") },
        { QStringLiteral("용역"), QStringLiteral("4") } };
    return items;
}

} // namespace

// The order is that of the radio buttons, not of the codes: item 2 is "04" and item 3 is "03".
// FormCreate and TownCode both go through this list, so captions and searches stay in step. Its
// length has to match the six buttons made in the constructor.
const QStringList &TfrmQII020::TownCodes()
{
    static const QStringList codes { QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04"),
        QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06") };
    return codes;
}

// Builds the controls and their connections. The village captions, the remark entries and the
// pop-up statements come from the database and are filled in later by FormCreate.
TfrmQII020::TfrmQII020(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII020"));
    setWindowTitle(QStringLiteral("숙소배정"));
    Builder s(panSearch);
    edtSearchCondition = s.edit(QStringLiteral("edtSearchCondition"), QStringLiteral("검색명"), 100, 20);
    // The six captions start empty; FormCreate sets them from the village names in the order of
    // TownCodes.
    grpSearchLodgType = s.radioGroup(QStringLiteral("grpSearchLodgType"), {}, QStringList(6, QString()), 6);
    for (int i = 0; i < grpSearchLodgType->count(); ++i)
        grpSearchLodgType->button(i)->setObjectName(QStringLiteral("grpSearchLodgType%1").arg(i + 1));

    // The reference date and the room buttons on a line above the button bar.
    auto *bar = new QWidget(panButtons);
    bar->setObjectName(QStringLiteral("panBarFields"));
    Builder b(bar, new QHBoxLayout(bar));
    medSearch_DATE = b.dateEdit(QStringLiteral("medSearch_DATE"), QStringLiteral("조회일자"));
    BitBtn1 = b.button(QStringLiteral("BitBtn1"), QStringLiteral("숙소수정"));
    BitBtn2 = b.button(QStringLiteral("BitBtn2"), QStringLiteral("숙소저장"));
    static_cast<QHBoxLayout *>(bar->layout())->addStretch(1);
    bar->layout()->setContentsMargins(6, 2, 6, 2);
    formLayout()->insertWidget(formLayout()->indexOf(panButtons), bar);

    Builder lists = Builder(panDisp).row();
    // Created before the grid and the two room edits, which are bound to it.
    cdsRoom = Builder::dataSet(this, QStringLiteral("cdsRoom"));
    rgrRoom = lists.grid(QStringLiteral("rgrRoom"), cdsRoom,
        { { QStringLiteral("LODG_BLD_NO"), QStringLiteral("동"), 30 },
            { QStringLiteral("LODG_ROOM_NO"), QStringLiteral("호"), 40 },
            { QStringLiteral("LODG_POSS_CNT"), QStringLiteral("최대인원"), 55 },
            { QStringLiteral("LODG_CNT"), QStringLiteral("현인원"), 160 },
            { QStringLiteral("LODG_REM"), QStringLiteral("비고"), 80 },
            { QStringLiteral("LODG_USE_YN"), QStringLiteral("사용"), 35 } });
    rgrRoom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrRoom->setMaximumWidth(400);
    // The column argument is ignored, so the whole row gets one colour. The LODG_CNT column shows
    // names and not a number, which is why the head count is read from NUM_CNT, a field the grid
    // does not display.
    rgrRoom->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
        const int poss = cdsRoom->findField(QStringLiteral("LODG_POSS_CNT"))->index();
        const int count = cdsRoom->findField(QStringLiteral("NUM_CNT"))->index();
        style.background = RoomColour(cdsRoom->textAt(row, poss), cdsRoom->textAt(row, count));
        style.foreground = Qt::black;
    });
    SetRecordList({ { QStringLiteral("LODG_PERS_TYPE_NAME"), QStringLiteral("구분"), 40 },
                      { QStringLiteral("LODG_PERS"), QStringLiteral("입주자"), 70 },
                      { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                      { QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 90 },
                      { QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("회계부서"), 90 },
                      { QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 60 },
                      { QStringLiteral("LODG_IN_DATE"), QStringLiteral("입주일자"), 80 },
                      { QStringLiteral("EMP_RET_DATE"), QStringLiteral("퇴직일"), 80 },
                      { QStringLiteral("EMP_MOBIL_NO"), QStringLiteral("연락처"), 100 },
                      { QStringLiteral("LODG_CAR_NUM"), QStringLiteral("차량번호"), 80 },
                      { QStringLiteral("LODG_BIGO"), QStringLiteral("비고"), 100 } },
        &lists);
    // Only the accounting department sorts on a title click.
    connect(rgrDef, &widgets::Grid::titleClicked, this, [this](int column) {
        if (cdsDef->isActive() && rgrDef->column(column).field == u"ACC_DEPT_NAME")
            cdsDef->setIndexFieldNames(QStringLiteral("ACC_DEPT_NAME"));
    });

    // This data set and its grid are never shown to the user. The grid supplies the columns and
    // titles when DoExcel exports all rooms.
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    rgrExcel = new widgets::Grid(this);
    rgrExcel->setObjectName(QStringLiteral("rgrExcel"));
    rgrExcel->setDataSet(cdsExcel);
    rgrExcel->setColumns({ { QStringLiteral("LODG_TOWN_NAME"), QStringLiteral("마을") },
        { QStringLiteral("LODG_ROOM_NO"), QStringLiteral("호") },
        { QStringLiteral("LODG_BLD_NO"), QStringLiteral("동") },
        { QStringLiteral("LODG_POSS_CNT"), QStringLiteral("수용가능인원") },
        { QStringLiteral("LODG_PERS_TYPE_NAME"), QStringLiteral("입주자구분") },
        { QStringLiteral("LODG_PERS"), QStringLiteral("입주자") },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명") },
        { QStringLiteral("EMP_SOC_ID"), QStringLiteral("주민등록번호") },
        { QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서") },
        { QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("회계부서") },
        { QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위") },
        { QStringLiteral("LODG_IN_DATE"), QStringLiteral("입주일자") },
        { QStringLiteral("EMP_RET_DATE"), QStringLiteral("퇴직일자") },
        { QStringLiteral("EMP_ADDR"), QStringLiteral("주소") },
        { QStringLiteral("EMP_MOBIL_NO"), QStringLiteral("연락처") } });
    rgrExcel->hide();

    Builder in(panInput);
    in.captionWidth(70);
    lblRoom = in.label(QStringLiteral("lblRoom"), QString());
    // The capacity and the remark next to it belong to cdsRoom, unlike the other bound edits of
    // this panel. They are stored by BitBtn2Click, not with the stay.
    dedLODG_POSS_CNT = in.dbEdit(
        QStringLiteral("dedLODG_POSS_CNT"), QStringLiteral("인원"), cdsRoom, QStringLiteral("LODG_POSS_CNT"), 40);
    dedLODG_POSS_CNT->setMaxLength(2);
    dedLODG_REM = in.dbEdit(QStringLiteral("dedLODG_REM"), QStringLiteral("비고"), cdsRoom, QStringLiteral("LODG_REM"));
    cmbLODG_PERS_TYPE = in.combo(QStringLiteral("cmbLODG_PERS_TYPE"), QStringLiteral("입주자구분"), kindItems(), 90);
    Builder pers = in.row();
    dedEMP_NO
        = pers.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("입주자"), cdsDef, QStringLiteral("LODG_PERS"), 160);
    // The three buttons share one place beside the number; cmbLODG_PERS_TYPEChange leaves at most
    // one of them visible.
    ppwEMP_NO = pers.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    ppwLAB_NO = pers.add<TPopupBtn>(QStringLiteral("ppwLAB_NO"));
    ppwMPCM_NO = pers.add<TPopupBtn>(QStringLiteral("ppwMPCM_NO"));
    dedEMP_K_NAME = pers.dbEdit(QStringLiteral("dedEMP_K_NAME"), {}, cdsDef, QStringLiteral("EMP_K_NAME"), 80);
    dedEMP_K_NAME->setReadOnly(true);
    // The kind and the person are the stay's key.
    SetKeyControls({ cmbLODG_PERS_TYPE, dedEMP_NO, ppwEMP_NO, ppwLAB_NO, ppwMPCM_NO, dedEMP_K_NAME });
    if (auto *caption = findChild<QLabel *>(QStringLiteral("lblEMP_NO")))
        caption->setFixedWidth(70);
    medLODG_IN_DATE = in.dateEdit(QStringLiteral("medLODG_IN_DATE"), QStringLiteral("입주일"));
    medLODG_OUT_DATE = in.dateEdit(QStringLiteral("medLODG_OUT_DATE"), QStringLiteral("예상만료일"));
    // Not bound to a data set: RecordShown puts the stay's remark into the edit text and DoSave
    // takes it back. Both have to be kept if the control changes.
    dedLODG_BIGO = in.combo(QStringLiteral("dedLODG_BIGO"), QStringLiteral("비 고"), {}, 160);
    dedLODG_BIGO->setEditable(true);
    lblLODG_BIGO = findChild<widgets::Label *>(QStringLiteral("lblLODG_BIGO"));
    dedEMP_MOBIL_NO = in.dbEdit(
        QStringLiteral("dedEMP_MOBIL_NO"), QStringLiteral("연락처"), cdsDef, QStringLiteral("EMP_MOBIL_NO"), 120);
    dedEMP_MOBIL_NO->setReadOnly(true);
    dedLODG_CAR_NUM = in.dbEdit(
        QStringLiteral("dedLODG_CAR_NUM"), QStringLiteral("차량번호"), cdsDef, QStringLiteral("LODG_CAR_NUM"), 120);
    dedLODG_CAR_NUM->setMaxLength(20);

    connect(cdsRoom, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII020::cdsRoomAfterScroll));
    // A new stay starts as an employee moving in today. The change handler is called directly
    // because the combo sends no signal when its index already stood on kind 1.
    connect(cdsDef, &data::DataSet::afterInsert, this, [this] {
        cmbLODG_PERS_TYPE->setCode(QStringLiteral("1"));
        cmbLODG_PERS_TYPEChange();
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        SetValue(QStringLiteral("LODG_IN_DATE"), today);
        // DoSave checks and stores the text of this edit, so the default has to be set here as
        // well as in the field.
        medLODG_IN_DATE->setText(today);
    });
    connect(cmbLODG_PERS_TYPE, &QComboBox::currentIndexChanged, this,
        widgets::handler(this, &TfrmQII020::cmbLODG_PERS_TYPEChange));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQII020::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQII020::BitBtn2Click));
}

// Fills in what depends on the database: village captions, remark entries and the statements of
// the three pop-ups. It ends in state 0 with the controls arranged for the kind currently
// selected.
void TfrmQII020::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // The villages' names from Q054 on the radio buttons.
    db::Query towns(dbsDB(), facilities::VillagesSQL());
    towns.exec();
    QHash<QString, QString> names;
    while (towns.next())
        names.insert(towns.str(0), towns.str(1));
    // A village without a name in the table shows its code instead, so no button is left blank.
    for (int i = 0; i < TownCodes().size(); ++i)
        grpSearchLodgType->button(i)->setText(names.value(TownCodes().at(i), TownCodes().at(i)));
    grpSearchLodgType->setItemIndex(0);
    // The remark entries: contractor and affiliate company names among them (site data).
    dedLODG_BIGO->addItems(lib::infoList(
        dbsDB(), QStringLiteral("F2"), QStringLiteral("용역A사,용역B사,경기도우미,관계사,직원식당,기타")));
    medSearch_DATE->setText(GetToday(true));

    // Look-ups: each returns name, number, position code and name, department code and name,
    // kind code and name (and a labourer's birth date).
    const QString today = GetToday(true);
    // The department tree is built once, for the day the form is opened. The pop-ups keep using it
    // whatever reference date is entered later.
    const QString affTree = GetDeptTreeSql(today, QStringLiteral("N"));
    // Builds two statements from one base: the full list, and a list narrowed by :SER on number or
    // name. The condition passed in must not be empty, because the narrowed form continues it with
    // "and", and the source must be called X and offer DEPT_CODE for the department join.
    const auto setup = [&](TPopupBtn *button, const QString &select, const QString &from, const QString &where,
                           const QString &noColumn, const QString &nameColumn, bool birth) {
        const QString base = select + QStringLiteral(" from ") + from + QStringLiteral(" left outer join (") + affTree
            + QStringLiteral(") D on D.AFF_CODE = X.DEPT_CODE where ") + where;
        button->setSQL(
            QStringList { base + QStringLiteral(" order by ") + nameColumn + QStringLiteral(", ") + noColumn });
        button->setLinkSQL(QStringList { base + QStringLiteral(" and (") + noColumn + QStringLiteral(" like :SER ")
            + QLatin1String(db::kLikeEscape) + QStringLiteral(" or ") + nameColumn + QStringLiteral(" like :SER ")
            + QLatin1String(db::kLikeEscape) + QStringLiteral(") order by ") + nameColumn + QStringLiteral(", ")
            + noColumn });
        // The order of the columns is what personChosen relies on: 0 name, 1 number, 2 and 3
        // position, 4 and 5 department, 6 and 7 kind. The code columns have width 0 but are still
        // part of the returned row.
        button->ColumnTitles = { QStringLiteral("이름"), QStringLiteral("사번"), QStringLiteral("직위코드"),
            QStringLiteral("직위명"), QStringLiteral("부서코드"), QStringLiteral("부서명"),
            QStringLiteral("입주자구분코드"), QStringLiteral("입주자구분") };
        button->ColumnWidths = { QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("8"),
            QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("5") };
        if (birth) {
            button->ColumnTitles << QStringLiteral("생년월일");
            button->ColumnWidths << QStringLiteral("10");
        }
        button->LinkControl = dedEMP_NO;
        // This handler outlives FormCreate, so it captures the button pointer by value; the outer
        // lambda captures by reference and may be used only inside this method.
        button->OnClick = [this, button](QObject *) { personChosen(button); };
    };
    // The inner select renames the table's own department column to DEPT_CODE, which the shared
    // join expects. KIND and KIND_NAME are literals, so the chosen row carries its occupant kind
    // with it.
    setup(ppwEMP_NO,
        QStringLiteral("select X.EMP_K_NAME, X.EMP_NO, X.EMP_POS_CODE, %1 as EMP_POS_NAME, X.DEPT_CODE, D.AFF_NAME, "
                       "'1' as KIND, '사원' as KIND_NAME")
            .arg(CodeNameSQL(QStringLiteral("Q005"), SqlExpr("X.EMP_POS_CODE"))),
        QStringLiteral(
            "(select EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_AFF_DEPT_CODE as DEPT_CODE, EMP_STAY_CODE from QA010MS) X"),
        QStringLiteral("X.EMP_STAY_CODE = '01'"), QStringLiteral("X.EMP_NO"), QStringLiteral("X.EMP_K_NAME"), false);
    // Has a ninth column, the first six characters of the decrypted resident number, to tell
    // labourers of the same name apart. The last argument adds the matching title and width;
    // personChosen does not read this column.
    setup(ppwLAB_NO,
        QStringLiteral(
            "select X.LAB_K_NAME, X.LAB_NO, X.CONT_TYPE, case X.CONT_TYPE when '0' then 'A/B' when '1' then "
            "'계절A/B' when '2' then '일용직' when '3' then '실습' end as CONT_TYPE_NAME, X.DEPT_CODE, D.AFF_NAME, "
            "'2' as KIND, '노무' as KIND_NAME, SUBSTR(FN_ZA010MS_04(X.RESI_NO), 1, 6) as BIRTH"),
        QStringLiteral(
            "(select LAB_NO, LAB_K_NAME, CONT_TYPE, WORK_AREA as DEPT_CODE, RESI_NO, LAB_BGN_DATE from QG010MS) X"),
        QStringLiteral("X.LAB_BGN_DATE is not null"), QStringLiteral("X.LAB_NO"), QStringLiteral("X.LAB_K_NAME"), true);
    // The fixed position '01' and its name are the same values personsSQL gives contractor staff,
    // so a person just picked shows the same position as after a reload.
    setup(ppwMPCM_NO,
        QStringLiteral(
            "select X.MPCM_K_NAME, X.MPCM_NO, '01' as POS_CODE, '용역' as POS_NAME, X.DEPT_CODE, D.AFF_NAME, "
            "'4' as KIND, '용역' as KIND_NAME"),
        QStringLiteral("(select MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE as DEPT_CODE, MPCM_BGN_DATE from QI120MS) X"),
        QStringLiteral("X.MPCM_BGN_DATE is not null"), QStringLiteral("X.MPCM_NO"), QStringLiteral("X.MPCM_K_NAME"),
        false);
    // The kind handler is called once by hand so that buttons, widths and remark fit the starting
    // kind before the user changes anything.
    SetInputState(0);
    cmbLODG_PERS_TYPEChange();
}

// Colours a room by its occupancy: light blue without a capacity, grey when full, otherwise white.
// A capacity of "4" with a count of "4" is grey, with "3" it is white.
QColor TfrmQII020::RoomColour(const QString &capacity, const QString &count)
{
    // Has to come first: a room without a capacity must not be judged by the comparison below.
    if (capacity.isEmpty())
        return QColor(200, 220, 255);
    // Compares texts, not numbers, so " 4" would not equal "4"; BitBtn2Click trims the capacity
    // before storing it.
    if (capacity == count)
        return QColor(210, 210, 210);
    return Qt::white;
}

// ---- State

void TfrmQII020::InputStateSet(int state)
{
    if (state == 0 || state == 2)
        dedLODG_BIGO->setEditText(QString());
    // The name and the phone number come from the person tables and are not written by DoSave, so
    // they stay read-only in each state.
    dedEMP_K_NAME->setReadOnly(true);
    dedEMP_MOBIL_NO->setReadOnly(true);
    // All permissions are withdrawn first and then given back outside Mode 0. Adding needs a
    // current room, while the other three need an open stay list, so cdsDef must be loaded before
    // the state is set.
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
    if (Mode != 0) {
        AllowAdd = cdsRoom->isActive() && !cdsRoom->isEmpty() ? 1 : 0;
        const int open = cdsDef->isActive() ? 1 : 0;
        AllowEdit = AllowDelete = AllowExcel = open;
    }
    ShowRoomCaption();
}

// Shows the current room as village, building and room number: building 3 and room 101 appear
// after the village name as "3동 101호". Without a room the caption is empty.
void TfrmQII020::ShowRoomCaption()
{
    lblRoom->setText(RoomClosed() ? QString()
                                  : Room(QStringLiteral("LODG_TOWN_NAME")) + u' ' + Room(QStringLiteral("LODG_BLD_NO"))
                + QStringLiteral("동 ") + Room(QStringLiteral("LODG_ROOM_NO")) + QStringLiteral("호"));
}

// The common guard for work that needs a current room; a closed data set and an open one without
// rows count the same.
bool TfrmQII020::RoomClosed() const
{
    return !cdsRoom->isActive() || cdsRoom->isEmpty();
}

// Returns an empty text when there is no current room or no such field, so callers can build
// captions and parameters without checking first.
QString TfrmQII020::Room(const QString &field) const
{
    if (RoomClosed())
        return QString();
    const data::Field *f = cdsRoom->findField(field);
    return f ? f->asString() : QString();
}

// Item -1, when no button is selected, falls back to item 0 and so to village "01".
QString TfrmQII020::TownCode() const
{
    const int i = grpSearchLodgType->itemIndex();
    return TownCodes().value(i < 0 ? 0 : i);
}

// The edit is read again at each call. A date changed after a search therefore already applies to
// the stays of the next room visited, although the room list still shows the earlier date.
QString TfrmQII020::ReferenceDate() const
{
    return DateOrDefault(medSearch_DATE->text(), 0);
}

// ---- Search

QString TfrmQII020::RoomListSQL(bool matchingOnly)
{
    // Joins up to eight names into one text, one conditional MAX per rank. Names beyond the eighth
    // are missing from the text but are still counted in NUM_CNT.
    QString names;
    for (int rank = 1; rank <= 8; ++rank)
        names += (rank == 1
                ? QStringLiteral("COALESCE(MAX(case when X.RNK = 1 then X.NAME end), '')")
                : QStringLiteral(" || COALESCE(' ' || MAX(case when X.RNK = %1 then X.NAME end), '')").arg(rank));
    // The inner query ranks the present stays of each room by name, descending, and the outer one
    // groups them per room. Equal names share a rank: stays of A, A and B give "B A" with a count
    // of 3. An occupant not found in the person tables appears by the stored LODG_PERS. With a
    // search text, names and count cover just the matching stays. Rooms without a stay are kept
    // with count 0 unless matchingOnly drops them.
    return QStringLiteral(
        "select R.LODG_TOWN_CODE, T.DETAIL_NAME as LODG_TOWN_NAME, R.LODG_BLD_NO, R.LODG_ROOM_NO, R.LODG_POSS_CNT, "
        "       R.LODG_BGN_DATE, R.LODG_END_DATE, R.LODG_USE_YN, R.LODG_REM, COALESCE(C.NUM_CNT, 0) as NUM_CNT, "
        "       C.LODG_CNT "
        "  from QI010MS R "
        "  left outer join ZX010MS T on T.HEAD = 'Q054' and T.DETAIL = R.LODG_TOWN_CODE "
        "  left outer join (select X.LODG_BLD_NO, X.LODG_ROOM_NO, COUNT(*) as NUM_CNT, %1 as LODG_CNT "
        "                     from (select S.LODG_BLD_NO, S.LODG_ROOM_NO, COALESCE(P.P_NAME, S.LODG_PERS) as NAME, "
        "                                  DENSE_RANK() over (partition by S.LODG_BLD_NO, S.LODG_ROOM_NO "
        "                                                     order by COALESCE(P.P_NAME, S.LODG_PERS) desc) as RNK "
        "                             from QI020MS S "
        "                             left outer join (%2) P on P.P_NO = S.LODG_PERS "
        "                            where S.LODG_TOWN_CODE = :pTOWN and %3 "
        "                              and (S.LODG_PERS like :pSER %4 or P.P_NAME like :pSER %4)) X "
        "                    group by X.LODG_BLD_NO, X.LODG_ROOM_NO) C "
        "    on C.LODG_BLD_NO = R.LODG_BLD_NO and C.LODG_ROOM_NO = R.LODG_ROOM_NO "
        " where R.LODG_TOWN_CODE = :pTOWN %5 "
        " order by R.LODG_BLD_NO, R.LODG_ROOM_NO")
        .arg(names, namesSQL(), StayPresentSQL(QStringLiteral("S"), kSearchDate), QLatin1String(db::kLikeEscape),
            matchingOnly ? QStringLiteral("and C.NUM_CNT is not null") : QString());
}

// Reloads the room list and the stays of its first room. While a stay is being added (Mode 3), the
// room has to stay where it is, so just its stays are reloaded.
void TfrmQII020::DoSearch()
{
    if (Mode == 3) {
        LoadStays();
        return;
    }
    SetInputState(0);
    cdsDef->close();
    cdsRoom->close();
    const QString text = edtSearchCondition->text();
    // Without a search text all rooms of the village are listed, occupied or not; with one, just
    // the rooms that have a matching stay.
    db::Query q(dbsDB(), RoomListSQL(!text.trimmed().isEmpty()));
    q.bindAll({ { "pTOWN", TownCode() }, { "pDATE", ReferenceDate() }, { "pSER", db::likeContains(text) } });
    q.exec();
    cdsRoom->open(q);
    // The empty data set is closed again, and the form stays in state 0 because there is no room
    // to work on.
    if (cdsRoom->isEmpty()) {
        cdsRoom->close();
        SetInputState(0);
        return;
    }
    // Runs before state 1 is set, because InputStateSet looks at whether the stay list is open to
    // decide on edit, delete and Excel.
    cdsRoomAfterScroll();
    SetInputState(1);
}

void TfrmQII020::cdsRoomAfterScroll()
{
    // LoadStays closes cdsDef, which would throw away the stay being entered, so a scroll during
    // Mode 2 or 3 changes nothing.
    if (Mode == 2 || Mode == 3)
        return;
    ShowRoomCaption();
    LoadStays();
    cdsDefAfterScroll();
}

// Fills cdsDef with the stays of the current room that are present on the reference date and match
// the search text.
void TfrmQII020::LoadStays()
{
    // Closed before the room check, so that without a current room no stays of an earlier one
    // remain.
    cdsDef->close();
    if (RoomClosed())
        return;
    // The left joins keep a stay whose occupant is in none of the person tables; its position
    // column then shows the remark. LODG_AMT and LODG_ROOM_PHONE have no control here, but DoSave
    // writes them back from this row, so they must stay in the select for an update to preserve
    // them.
    db::Query q(dbsDB(),
        QStringLiteral("select S.LODG_TOWN_CODE, S.LODG_BLD_NO, S.LODG_ROOM_NO, S.LODG_PERS, S.LODG_PERS_TYPE, %1 as "
                       "LODG_PERS_TYPE_NAME, "
                       "       P.P_NAME as EMP_K_NAME, P.P_POS_CODE as EMP_POS_CODE, COALESCE(P.P_POS_NAME, "
                       "S.LODG_BIGO) as EMP_POS_NAME, "
                       "       DA.AFF_DEPT_NAME as EMP_AFF_DEPT_NAME, DC.AFF_DEPT_NAME as ACC_DEPT_NAME, "
                       "S.LODG_IN_DATE, S.LODG_OUT_DATE, "
                       "       P.P_RET_DATE as EMP_RET_DATE, S.LODG_AMT, S.LODG_BIGO, S.LODG_ROOM_PHONE, "
                       "       FN_ZA010MS_04(P.P_MOBIL) as EMP_MOBIL_NO, S.LODG_CAR_NUM "
                       "  from QI020MS S "
                       "  left outer join (%2) P on P.P_NO = S.LODG_PERS "
                       "  left outer join QA160MS DA on DA.AFF_DEPT_CODE = P.P_AFF "
                       "  left outer join QA160MS DC on DC.AFF_DEPT_CODE = P.P_ACC "
                       " where S.LODG_TOWN_CODE = :pTOWN and S.LODG_BLD_NO = :pBLD and S.LODG_ROOM_NO = :pROOM and %3 "
                       "   and (S.LODG_PERS like :pSER %4 or P.P_NAME like :pSER %4) "
                       " order by S.LODG_PERS_TYPE, COALESCE(P.P_POS_CODE, ''), COALESCE(P.P_NAME, ''), S.LODG_PERS, "
                       "S.LODG_IN_DATE")
            .arg(StayKindNameSQL(QStringLiteral("S.LODG_PERS_TYPE")), personsSQL(),
                StayPresentSQL(QStringLiteral("S"), kSearchDate), QLatin1String(db::kLikeEscape)));
    q.bindAll({ { "pTOWN", Room(QStringLiteral("LODG_TOWN_CODE")) }, { "pBLD", Room(QStringLiteral("LODG_BLD_NO")) },
        { "pROOM", Room(QStringLiteral("LODG_ROOM_NO")) }, { "pDATE", ReferenceDate() },
        { "pSER", db::likeContains(edtSearchCondition->text()) } });
    q.exec();
    // The print rows have other columns.
    cdsDef->close();
    cdsDef->clearFields();
    cdsDef->open(q);
    // clearFields has removed the earlier field objects, so the format has to be set again after
    // each open.
    cdsDef->findField(QStringLiteral("LODG_AMT"))->setDisplayFormat(QStringLiteral("#,##0"));
}

// ---- The current stay

void TfrmQII020::RecordShown()
{
    // Remembers the move-in date as stored. It is part of the key in DoSave's update, and the user
    // may change the date in the edit. A new stay has no stored date yet.
    m_loadedInDate
        = cdsDef->state() == data::DataSet::State::Insert ? QString() : Value(QStringLiteral("LODG_IN_DATE"));
    dedLODG_BIGO->setEditText(Value(QStringLiteral("LODG_BIGO")));
    // Only "N" blocks a room; an empty value, as when there is no current room, counts as usable.
    const bool usable = Room(QStringLiteral("LODG_USE_YN")) != u"N";
    for (QWidget *w : std::initializer_list<QWidget *> { medLODG_IN_DATE, medLODG_OUT_DATE, dedLODG_BIGO })
        w->setEnabled(usable);
    // Returns before the kind handler, so the controls of a blocked room stay disabled and no
    // look-up is started for it.
    if (!usable) {
        MsgBox(QStringLiteral("배정불가 객실입니다."), QStringLiteral("입력오류"), MsgError);
        return;
    }
    cmbLODG_PERS_TYPEChange();
}

// Kind 3 and an empty kind have no pop-up and give null. Callers take null to mean that the number
// cannot be looked up.
TPopupBtn *TfrmQII020::KindButton(const QString &kind) const
{
    if (kind == u"1")
        return ppwEMP_NO;
    if (kind == u"2")
        return ppwLAB_NO;
    if (kind == u"4")
        return ppwMPCM_NO;
    return nullptr;
}

// Adapts the entry controls to the chosen kind and passes the kind on to the data set. It is also
// called directly when a record is shown or inserted.
void TfrmQII020::cmbLODG_PERS_TYPEChange()
{
    // The look-up and the field updates below can change the combo and lead back here. The flag
    // stops that second round; a return added further down would have to reset it first, or later
    // changes would be ignored.
    if (m_inKindChange)
        return;
    m_inKindChange = true;
    const QString kind = cmbLODG_PERS_TYPE->code();
    const bool outside = kind == u"3";
    // For an outsider the typed LODG_PERS already is the name, so the separate name is hidden and,
    // during editing, emptied.
    dedEMP_K_NAME->setVisible(!outside);
    if (outside && cdsDef->isEditing())
        SetValue(QStringLiteral("EMP_K_NAME"), QString());
    TPopupBtn *shown = KindButton(kind);
    // For kind 3 or no kind, shown is null and all three buttons are hidden.
    for (TPopupBtn *b : { ppwEMP_NO, ppwLAB_NO, ppwMPCM_NO })
        b->setVisible(b == shown);
    // The visibility matters beyond the display: DoSave takes the remark from the edit only while
    // it is visible and otherwise keeps the stored one.
    const bool remark = outside || kind == u"4";
    dedLODG_BIGO->setVisible(remark);
    if (lblLODG_BIGO)
        lblLODG_BIGO->setVisible(remark);
    // DoSave compares the length of an employee number with this limit, so the 8 is also the
    // required length and not just a maximum.
    dedEMP_NO->setMaxLength(outside ? 20 : 8);
    // Eight characters of a number fit in 80 pixels at the screens' font.
    dedEMP_NO->setFixedWidth(outside ? 160 : 80);
    // A number already typed is looked up again among the persons of the new kind. While records
    // are merely browsed, ControlExit stops before the pop-up because cdsDef is not being edited.
    if (!outside && !kind.isEmpty())
        ControlExit(dedEMP_NO);
    ComboToField(this, cmbLODG_PERS_TYPE, cdsDef);
    m_inKindChange = false;
}

void TfrmQII020::clearPerson()
{
    for (const char *field : { "LODG_PERS", "LODG_PERS_TYPE", "LODG_PERS_TYPE_NAME", "EMP_K_NAME", "EMP_POS_CODE",
             "EMP_POS_NAME", "EMP_AFF_DEPT_NAME" })
        SetValue(QLatin1String(field), QString());
}

// Copies the chosen row into the stay: number, kind, name, position and department. Called by the
// pop-ups' click handlers set up in FormCreate.
void TfrmQII020::personChosen(TPopupBtn *button)
{
    const QStringList &row = button->ReturnValue;
    // The last column read is index 7, so fewer than eight values cannot be used. A cancelled
    // pop-up or a blank number also leaves the stay as it was.
    if (button->ModalResult != mrOk || row.size() < 8 || row.at(1).trimmed().isEmpty() || !cdsDef->isEditing())
        return;
    SetValue(QStringLiteral("LODG_PERS"), row.at(1).trimmed());
    SetValue(QStringLiteral("LODG_PERS_TYPE"), row.at(6).trimmed());
    SetValue(QStringLiteral("LODG_PERS_TYPE_NAME"), row.at(7).trimmed());
    SetValue(QStringLiteral("EMP_K_NAME"), row.at(0).trimmed());
    SetValue(QStringLiteral("EMP_POS_CODE"), row.at(2).trimmed());
    SetValue(QStringLiteral("EMP_POS_NAME"), row.at(3).trimmed());
    SetValue(QStringLiteral("EMP_AFF_DEPT_NAME"), row.at(5).trimmed());
}

// The lodger's number opens the picker of the chosen lodger kind; without a kind the person is cleared.
void TfrmQII020::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    // The rest applies just to the occupant number, and just while a stay is being added or
    // changed; elsewhere the base behaviour is enough.
    if (control != dedEMP_NO || (Mode != 2 && Mode != 3) || !cdsDef->isEditing())
        return;
    const QString text = dedEMP_NO->text();
    const QString kind = cmbLODG_PERS_TYPE->code();
    if (kind.isEmpty()) {
        clearPerson();
        return;
    }
    // Kind 3 has no button, so its text is left exactly as typed.
    TPopupBtn *button = KindButton(kind);
    if (!button || text.trimmed().isEmpty())
        return;
    // SER fills the :SER of the button's link statement. Typing part of a name or a number is
    // therefore enough to find the person.
    button->Params.setValue(QStringLiteral("SER"), db::likeContains(text.trimmed()));
    button->PopupClick(button);
}

void TfrmQII020::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Tested before the base call, because the key is passed by reference and the base method may
    // change it.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // Before a search, Enter in a control starts one; with Ctrl held it does not.
    if (enter && Mode == 0 && bbtSearch->isEnabled())
        bbtSearch->click();
}

// ---- Record cycle

// A stay is added to the room shown (a search in Mode 3 loads the room's stays).
void TfrmQII020::DoAdd()
{
    // DoSave takes the village, building and room of a new stay from cdsRoom, so nothing can be
    // added without a current room.
    if (RoomClosed())
        return;
    TfrmRecordForm::DoAdd();
}

// The room's row is edited with the stay.
void TfrmQII020::DoEdit()
{
    TfrmRecordForm::DoEdit();
    if (!RoomClosed())
        cdsRoom->edit();
}

// The room's row is edited with the stay: its changes go too.
void TfrmQII020::DoCancel()
{
    if (cdsRoom->isActive() && cdsRoom->isEditing())
        cdsRoom->cancel();
    TfrmRecordForm::DoCancel();
}

void TfrmQII020::DoSave()
{
    // Comes first because the checks below read values from the fields. The order is then: checks,
    // duplicate test, insert or update, commit. The checks run before the transaction begins, so a
    // refused entry has nothing to roll back.
    FlushInput();
    // The remark edit is unbound and has to be copied by hand. When it is hidden, the field gets
    // its own value back, so a stored remark is not lost.
    if (cdsDef->isEditing())
        SetValue(QStringLiteral("LODG_BIGO"),
            dedLODG_BIGO->isVisible() ? dedLODG_BIGO->currentText() : Value(QStringLiteral("LODG_BIGO")));
    const QString kind = cmbLODG_PERS_TYPE->code();
    const QString pers = Value(QStringLiteral("LODG_PERS")).trimmed();
    if (kind.isEmpty()) {
        Refuse(cmbLODG_PERS_TYPE, QStringLiteral("입주자구분을 선택하세요."), QStringLiteral("입력오류"));
        return;
    }
    // For employees the limit is 8, so a number with 7 characters is refused, and so is an empty
    // one.
    if (kind == u"1" && pers.size() != dedEMP_NO->maxLength()) {
        Refuse(dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(dedEMP_NO->maxLength()),
            QStringLiteral("입력오류"));
        return;
    }
    // The other kinds have no fixed length; any text that is not blank will do.
    if (kind != u"1" && pers.isEmpty()) {
        Refuse(dedEMP_NO, QStringLiteral("입주자를 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (!IsValidDate(medLODG_IN_DATE->text(), false)) {
        Refuse(medLODG_IN_DATE, QStringLiteral("입주일자를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (!IsValidDate(medLODG_OUT_DATE->text(), true)) {
        Refuse(medLODG_OUT_DATE, QStringLiteral("예상만료일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    // RecordShown has already warned about such a room, but that alone does not stop a save.
    if (Room(QStringLiteral("LODG_USE_YN")) == u"N") {
        Refuse(nullptr, QStringLiteral("배정불가 객실입니다."), QStringLiteral("입력오류"));
        return;
    }
    const QString inDate = DateOrDefault(medLODG_IN_DATE->text(), 0);
    const QString outDate = DateOrDefault(medLODG_OUT_DATE->text(), 0);
    const bool inserting = Mode == 3;
    // A new stay takes its place from the current room; an existing one keeps the place in its own
    // row, which the update uses as its key.
    const QString town = inserting ? Room(QStringLiteral("LODG_TOWN_CODE")) : Value(QStringLiteral("LODG_TOWN_CODE"));
    const QString bld = inserting ? Room(QStringLiteral("LODG_BLD_NO")) : Value(QStringLiteral("LODG_BLD_NO"));
    const QString room = inserting ? Room(QStringLiteral("LODG_ROOM_NO")) : Value(QStringLiteral("LODG_ROOM_NO"));
    const QString duplicate = QStringLiteral("입주자 : [") + pers + QStringLiteral("] ")
        + Value(QStringLiteral("EMP_K_NAME")) + QStringLiteral("\r\r해당 입주자는 이미 숙소배정이 되어 있습니다.");

    dbsDB().beginIfNone();
    // No new stay beside an open one, and one open stay per occupant: checked inside the
    // transaction; the unique index on open stays refuses what another workstation saved meanwhile.
    if (outDate.isEmpty() || inserting) {
        // The row being edited is excluded by its full key with the loaded move-in date, since
        // otherwise an open stay would find itself and could not be saved. Giving an existing stay
        // an end date skips this test because it opens nothing. A new stay is tested even when it
        // already has an end date.
        db::Query open(dbsDB(),
            QStringLiteral("select 1 from QI020MS where LODG_PERS = :pPERS and LODG_OUT_DATE is null "
                           "   and not (LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD and LODG_ROOM_NO = :pROOM "
                           "            and LODG_IN_DATE = :pOLD_IN_DATE)"));
        open.bindAll({ { "pPERS", pers }, { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room },
            { "pOLD_IN_DATE", inserting ? QString() : m_loadedInDate } });
        open.exec();
        if (open.next()) {
            open.close();
            dbsDB().rollback();
            Refuse(dedEMP_NO, duplicate, QStringLiteral("중복"));
            return;
        }
    }
    if (inserting) {
        // The new row in cdsDef has no room yet; it needs one because it stays on screen and may
        // be edited or deleted without a reload.
        SetValue(QStringLiteral("LODG_TOWN_CODE"), town);
        SetValue(QStringLiteral("LODG_BLD_NO"), bld);
        SetValue(QStringLiteral("LODG_ROOM_NO"), room);
    }
    // The update can change the move-in date but not the room or the occupant, which only identify
    // the row. It therefore needs the old date beside the new one.
    db::Query q(dbsDB(),
        inserting ? QStringLiteral(
            "insert into QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, "
            "LODG_IN_DATE, LODG_OUT_DATE, LODG_AMT, LODG_BIGO, LODG_ROOM_PHONE, LODG_CAR_NUM, U_EMP_NO, U_DATE, "
            "U_IP) values (:pTOWN, :pBLD, :pROOM, :pPERS, :pLODG_PERS_TYPE, :pLODG_IN_DATE, :pLODG_OUT_DATE, "
            ":pLODG_AMT, :pLODG_BIGO, :pLODG_ROOM_PHONE, :pLODG_CAR_NUM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral(
                      "update QI020MS set LODG_PERS_TYPE = :pLODG_PERS_TYPE, LODG_IN_DATE = :pLODG_IN_DATE, "
                      "LODG_OUT_DATE = :pLODG_OUT_DATE, LODG_AMT = :pLODG_AMT, LODG_BIGO = :pLODG_BIGO, "
                      "LODG_ROOM_PHONE = :pLODG_ROOM_PHONE, LODG_CAR_NUM = :pLODG_CAR_NUM, U_EMP_NO = :pU_EMP_NO, "
                      "U_DATE = :pU_DATE, U_IP = :pU_IP where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                      "and LODG_ROOM_NO = :pROOM and LODG_PERS = :pPERS and LODG_IN_DATE = :pOLD_IN_DATE"));
    // Insert and update use the same parameter names, so one list serves both.
    q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room }, { "pPERS", pers }, { "pLODG_PERS_TYPE", kind },
        { "pLODG_IN_DATE", inDate }, { "pLODG_OUT_DATE", outDate }, { "pLODG_AMT", Value(QStringLiteral("LODG_AMT")) },
        { "pLODG_BIGO", Value(QStringLiteral("LODG_BIGO")) },
        { "pLODG_ROOM_PHONE", Value(QStringLiteral("LODG_ROOM_PHONE")) },
        { "pLODG_CAR_NUM", Value(QStringLiteral("LODG_CAR_NUM")) } });
    // Only the update contains this parameter.
    if (!inserting)
        q.bind(QStringLiteral("pOLD_IN_DATE"), m_loadedInDate);
    // Supplies the U_EMP_NO, U_DATE and U_IP parameters, which the list above leaves out.
    forms::bindAudit(q);
    try {
        q.exec();
    } catch (const db::DbError &e) {
        if (e.nativeCode() != kUniqueViolation)
            throw;
        q.close();
        dbsDB().rollback();
        Refuse(dedEMP_NO, duplicate, QStringLiteral("중복"));
        return;
    }
    // The row is not read again after saving, so the dates go back into the fields in the form in
    // which they were stored.
    SetValue(QStringLiteral("LODG_IN_DATE"), inDate);
    SetValue(QStringLiteral("LODG_OUT_DATE"), outDate);
    cdsDef->post();
    // The stay's statement does not write the room, so pending changes to capacity and remark are
    // dropped here. BitBtn2Click is the way to store them.
    if (cdsRoom->isActive() && cdsRoom->isEditing())
        cdsRoom->cancel();
    dbsDB().commit();
    // The stored key has changed. If the stay was moved from the 1st to the 5th, a second save
    // must look for the 5th, or its update would find no row.
    m_loadedInDate = inDate;
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII020::DoDelete()
{
    // Asks first, showing village, building, room and occupant. Any answer other than yes leaves
    // the database and the list alone.
    const QString pers = Value(QStringLiteral("LODG_PERS"));
    const QString text = QStringLiteral("마　을 : ") + Room(QStringLiteral("LODG_TOWN_NAME"))
        + QStringLiteral("\r　　동 : ") + Value(QStringLiteral("LODG_BLD_NO")) + QStringLiteral("\r　　호 : ")
        + Value(QStringLiteral("LODG_ROOM_NO")) + QStringLiteral("\r입주자 : [") + pers + QStringLiteral("] ")
        + Value(QStringLiteral("EMP_K_NAME")) + QStringLiteral("\r\r삭제 하시겠습니까?");
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("delete from QI020MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                       "and LODG_ROOM_NO = :pROOM and LODG_PERS = :pPERS"));
    q.bindAll({ { "pTOWN", Value(QStringLiteral("LODG_TOWN_CODE")) }, { "pBLD", Value(QStringLiteral("LODG_BLD_NO")) },
        { "pROOM", Value(QStringLiteral("LODG_ROOM_NO")) }, { "pPERS", pers } });
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
    // The room list holds the names and the count of its occupants, so it is read again to bring
    // text and colour up to date.
    DoSearch();
}

// ---- The room's capacity and remark

void TfrmQII020::BitBtn1Click()
{
    // Opens the current room for changes to capacity and remark. Only cdsRoom goes into edit
    // state, and BitBtn2Click completes the change.
    if (RoomClosed())
        return;
    SetInputState(3);
    cdsRoom->edit();
    SetPanelEditable(panInput, false, true);
    panInput->setEnabled(true);
}

void TfrmQII020::BitBtn2Click()
{
    if (RoomClosed())
        return;
    // Asks the bound edits to hand over text not yet in the row; the Room calls below would
    // otherwise read old values.
    if (cdsRoom->isEditing())
        Q_EMIT cdsRoom->updateRecord();
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("update QI010MS set LODG_POSS_CNT = :pLODG_POSS_CNT, LODG_REM = :pLODG_REM, "
                       "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD and LODG_ROOM_NO = :pROOM"));
    // The capacity is trimmed because RoomColour compares it with the count character by
    // character. The key comes from the same current row.
    q.bindAll({ { "pLODG_POSS_CNT", Room(QStringLiteral("LODG_POSS_CNT")).trimmed() },
        { "pLODG_REM", Room(QStringLiteral("LODG_REM")) }, { "pTOWN", Room(QStringLiteral("LODG_TOWN_CODE")) },
        { "pBLD", Room(QStringLiteral("LODG_BLD_NO")) }, { "pROOM", Room(QStringLiteral("LODG_ROOM_NO")) } });
    forms::bindAudit(q);
    q.exec();
    // Posted after the statement has succeeded, so the grid shows the new values without a new
    // search; if the statement fails, the row is still in edit state.
    if (cdsRoom->isEditing())
        cdsRoom->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// ---- Print and Excel

void TfrmQII020::LoadPrintRows()
{
    // Replaces the rows in cdsDef by print rows, which also carry address, manager and village
    // details. They stay in the grid until the next LoadStays, so the select keeps the columns of
    // the list and those that DoSave reads. The departments are those of today, not of the
    // reference date.
    const QString today = GetToday(true);
    // Here the end date alone decides: open stays and those ending on or after the reference date
    // are printed, whatever their start. Just the first seven characters of the resident number
    // are selected.
    db::Query q(dbsDB(),
        QStringLiteral(
            "select S.LODG_TOWN_CODE, S.LODG_BLD_NO, S.LODG_ROOM_NO, S.LODG_PERS, S.LODG_PERS_TYPE, %1 as "
            "LODG_PERS_TYPE_NAME, "
            "       COALESCE(P.P_NAME, S.LODG_PERS) as EMP_K_NAME, %2 as EMP_ADDR, P.P_POS_CODE as EMP_POS_CODE, "
            "       COALESCE(P.P_POS_NAME, S.LODG_BIGO) as EMP_POS_NAME, SUBSTR(FN_ZA010MS_04(P.P_SOC_ID), 1, 7) as "
            "EMP_SOC_ID, "
            "       FN_ZA010MS_04(P.P_MOBIL) as EMP_MOBIL_NO, DA.AFF_NAME as EMP_AFF_DEPT_NAME, DC.DEPT_NAME as "
            "ACC_DEPT_NAME, "
            "       S.LODG_IN_DATE, S.LODG_OUT_DATE, S.LODG_AMT, T.DETAIL_NAME as LODG_TOWN_NAME, S.LODG_BIGO, "
            "       S.LODG_ROOM_PHONE, S.LODG_CAR_NUM, T.ITEM1 as MANAGER_NAME, T.ITEM2 as MANAGER_PHONE, "
            "       '(' || COALESCE(T.ITEM3, '') || ')' as TOWN_ADDRESS, P.P_RET_DATE as EMP_RET_DATE "
            "  from QI020MS S "
            "  left outer join (%3) P on P.P_NO = S.LODG_PERS "
            "  left outer join (%4) DA on DA.AFF_CODE = P.P_AFF "
            "  left outer join (%5) DC on DC.DEPT_CODE = P.P_ACC "
            "  left outer join ZX010MS T on T.HEAD = 'Q054' and T.DETAIL = S.LODG_TOWN_CODE "
            " where S.LODG_TOWN_CODE = :pTOWN and S.LODG_BLD_NO = :pBLD and S.LODG_ROOM_NO = :pROOM "
            "   and (S.LODG_OUT_DATE is null or S.LODG_OUT_DATE >= :pDATE) "
            "   and (S.LODG_PERS like :pSER %6 or P.P_NAME like :pSER %6) "
            " order by S.LODG_PERS_TYPE, COALESCE(P.P_POS_CODE, ''), COALESCE(P.P_NAME, S.LODG_PERS), S.LODG_PERS, "
            "S.LODG_IN_DATE")
            .arg(StayKindNameSQL(QStringLiteral("S.LODG_PERS_TYPE")), kAddressSQL, personsSQL(),
                GetDeptTreeSql(today, QStringLiteral("N")), GetDeptTreeSql(today, QStringLiteral("Y")),
                QLatin1String(db::kLikeEscape)));
    q.bindAll({ { "pTOWN", Room(QStringLiteral("LODG_TOWN_CODE")) }, { "pBLD", Room(QStringLiteral("LODG_BLD_NO")) },
        { "pROOM", Room(QStringLiteral("LODG_ROOM_NO")) }, { "pDATE", ReferenceDate() },
        { "pSER", db::likeContains(edtSearchCondition->text()) } });
    q.exec();
    cdsDef->close();
    cdsDef->clearFields();
    cdsDef->open(q);
}

void TfrmQII020::DoPrint()
{
    // A preview skips the question.
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    if (RoomClosed())
        return;
    LoadPrintRows();
    TfrmQIP020 form;
    form.setOffice(lib::infoValue(dbsDB(), QStringLiteral("F3"), QStringLiteral("033-330-1100")),
        lib::infoValue(dbsDB(), QStringLiteral("F4"), QStringLiteral("숙소담당")));
    // The clone gives the report its own position in the rows, so printing does not move the
    // current stay in the grid.
    form.setRecords(cdsDef->cloneCursor());
    RunReport(form.qrpReport, PreviewFlag == 1);
}

void TfrmQII020::DoPreview()
{
    // Takes the same path as printing; DoPrint tells the two apart by PreviewFlag, which has to be
    // 1 by then.
    DoPrint();
}

// Lists the rooms of all villages with their present stays: a room with three stays gives three
// rows, an empty one gives a single row without an occupant. The date given here selects the
// department trees; the caller still has to bind pDATE for the stays.
QString TfrmQII020::AllRoomsSQL(const QString &date)
{
    // The condition on present stays belongs in the join; in a where clause it would remove the
    // empty rooms. The case expressions leave address and resident number null when there is no
    // person, instead of a blank or a bare mask. Of the resident number only the first six
    // characters are shown, followed by the mask.
    return QStringLiteral(
        "select P.P_NO as EMP_NO, P.P_NAME as EMP_K_NAME, COALESCE(P.P_POS_NAME, S.LODG_BIGO) as EMP_POS_NAME, "
        "       DA.AFF_NAME as EMP_AFF_DEPT_NAME, DC.DEPT_NAME as ACC_DEPT_NAME, R.LODG_TOWN_CODE, "
        "       T.DETAIL_NAME as LODG_TOWN_NAME, R.LODG_BLD_NO, R.LODG_ROOM_NO, R.LODG_POSS_CNT, S.LODG_PERS, "
        "       S.LODG_PERS_TYPE, %1 as LODG_PERS_TYPE_NAME, S.LODG_IN_DATE, P.P_RET_DATE as EMP_RET_DATE, "
        "       case when P.P_NO is null then null else %2 end as EMP_ADDR, FN_ZA010MS_04(P.P_MOBIL) as EMP_MOBIL_NO, "
        "       case when P.P_SOC_ID is null then null "
        "            else SUBSTR(FN_ZA010MS_04(P.P_SOC_ID), 1, 6) || '-*******' end as EMP_SOC_ID, "
        "       S.LODG_OUT_DATE, S.LODG_AMT, S.LODG_CAR_NUM "
        "  from QI010MS R "
        "  left outer join ZX010MS T on T.HEAD = 'Q054' and T.DETAIL = R.LODG_TOWN_CODE "
        "  left outer join QI020MS S on S.LODG_TOWN_CODE = R.LODG_TOWN_CODE and S.LODG_BLD_NO = R.LODG_BLD_NO "
        "                           and S.LODG_ROOM_NO = R.LODG_ROOM_NO and %3 "
        "  left outer join (%4) P on P.P_NO = S.LODG_PERS "
        "  left outer join (%5) DA on DA.AFF_CODE = P.P_AFF "
        "  left outer join (%6) DC on DC.DEPT_CODE = P.P_ACC "
        " order by R.LODG_TOWN_CODE, R.LODG_BLD_NO, R.LODG_ROOM_NO, COALESCE(S.LODG_PERS_TYPE, ''), "
        "          COALESCE(P.P_POS_CODE, ''), COALESCE(P.P_NAME, ''), S.LODG_PERS, S.LODG_IN_DATE")
        .arg(StayKindNameSQL(QStringLiteral("S.LODG_PERS_TYPE")), kAddressSQL,
            StayPresentSQL(QStringLiteral("S"), kSearchDate), personsSQL(), GetDeptTreeSql(date, QStringLiteral("N")),
            GetDeptTreeSql(date, QStringLiteral("Y")));
}

void TfrmQII020::DoExcel()
{
    // Without the check mark just the list on screen is exported, under a title such as "village /
    // 3 / 101". The full export ignores the chosen village and the search text.
    if (!chkExcelAllData->isChecked()) {
        ExportDataSetToExcel(rgrDef,
            QStringList { Room(QStringLiteral("LODG_TOWN_NAME")), Room(QStringLiteral("LODG_BLD_NO")),
                Room(QStringLiteral("LODG_ROOM_NO")) }
                .join(QStringLiteral(" / ")));
        return;
    }
    // Read once, so that the department trees and the stays use the same day.
    const QString date = ReferenceDate();
    cdsExcel->close();
    db::Query q(dbsDB(), AllRoomsSQL(date));
    q.bind(QStringLiteral("pDATE"), date);
    q.exec();
    cdsExcel->open(q);
    ExportDataSetToExcel(rgrExcel, QString());
}
