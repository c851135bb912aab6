/*
 * Lists issued passes by the search conditions and exports the list, without changing any data.
 * The constructor builds the search bar and the grid over cdsDef and takes the editing and
 * printing buttons away; FormCreate finishes the setup once the HR check has passed. DoSearch
 * checks the dates, fills cdsDef from one query and has the list state refreshed, while
 * SetButtonState allows Excel according to the rows then loaded.
 */
#include "facilities/tickets/QIS090.h"

#include "facilities/tickets/QII080.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace insa;
using forms::Builder;

TfrmQIS090::TfrmQIS090(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQIS090"));
    setWindowTitle(QStringLiteral("직원가족 시설이용권 발급 현황"));

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    medSearchISSU_DATE_From = s.dateEdit(QStringLiteral("medSearchISSU_DATE_From"), QStringLiteral("발급일자"));
    s.label(QStringLiteral("lblSearchISSU_DATE_Tilde"), QStringLiteral("~"));
    medSearchISSU_DATE_To = s.dateEdit(QStringLiteral("medSearchISSU_DATE_To"));
    edtSearchISSU_NO = s.edit(QStringLiteral("edtSearchISSU_NO"), QStringLiteral("발급번호"), 80, 8);
    // At most eight digits can be typed, and fewer are enough: DoSearch uses them as the beginning
    // of the number, so "2024" finds the numbers starting with it.
    edtSearchISSU_NO->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), edtSearchISSU_NO));
    auto *group = s.add<QGroupBox>(QStringLiteral("grpSearchREISSUE"));
    group->setTitle(QStringLiteral("재발급여부"));
    auto *line = new QHBoxLayout(group);
    line->setContentsMargins(4, 0, 4, 0);
    // Radio buttons with the same parent exclude one another in Qt, so creating them all inside
    // the group box is what makes this a single choice.
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), group);
        b->setObjectName(QLatin1String(name));
        line->addWidget(b);
        return b;
    };
    rbtAll = radio("rbtAll", "전체");
    rbtReissued = radio("rbtReissued", "재발급");
    rbtNotReissued = radio("rbtNotReissued", "미재발급");

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The passes stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    // An empty search shows the list open.
    CloseEmptyList = false;
    widgets::GridColumn count(QStringLiteral("ISSU_CNT"), QStringLiteral("발급횟수"), 70);
    count.alignment = Qt::AlignCenter;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 75 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 180 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70 },
            { QStringLiteral("ISSU_DATE"), QStringLiteral("발급일자"), 90 },
            { QStringLiteral("ISSU_NO"), QStringLiteral("발급번호"), 90 }, count });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        // Column 6 is ISSU_CNT, counted from 0 in the list above; a column inserted before it
        // shifts this number. The other tests keep a repaint from reading a closed data set or a
        // row beyond its end.
        if (column == 6 && cdsDef->isActive() && row >= 0 && row < cdsDef->recordCount())
            passCountCellStyle(cdsDef->textAt(row, cdsDef->fieldByName(QStringLiteral("ISSU_CNT")).index()), style);
    });
    panInput->hide();
    for (widgets::Button *b : { bbtSave, bbtDelete, bbtAdd, bbtEdit, bbtPreview, bbtPrint }) {
        b->hide();
        b->setEnabled(false);
    }
    AllowAdd = AllowEdit = AllowDelete = AllowPreview = AllowPrint = 0;
}

void TfrmQIS090::FormCreate()
{
    TfrmListForm::FormCreate();
    // Set again after the base FormCreate, so the list stays read-only whatever that call has done
    // to the flags.
    AllowAdd = AllowEdit = AllowDelete = AllowPreview = AllowPrint = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    if (!CheckHrScreen(this))
        return;
    rbtAll->setChecked(true);
    SetEmpPopup(ppwSearchEMP_NO, {}, 2, 2, {}, false, {}, {}, {}, 2);
}

// Codes get their names and date edits write their fields when left.
void TfrmQIS090::ControlExit(QWidget *control)
{
    // The call names TfrmZQI020 and so passes over any ControlExit of TfrmListForm.
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQIS090::SetButtonState()
{
    // Excel needs the affiliation right and at least one row. The flag is set before the base call
    // so that the base works with the current value.
    AllowExcel = HasDeptRight(RightAffiliation, {}) && cdsDef->isActive() && !cdsDef->isEmpty() ? 1 : 0;
    TfrmListForm::SetButtonState();
}

void TfrmQIS090::DoSearch()
{
    const auto dateOf = [](widgets::MaskEdit *edit) { return edit->isBlank() ? QString() : edit->text().trimmed(); };
    const QString from = dateOf(medSearchISSU_DATE_From);
    const QString to = dateOf(medSearchISSU_DATE_To);
    for (const auto &[value, edit, text] :
        { std::tuple { from, medSearchISSU_DATE_From, "발급일자(From)를 제대로 입력하세요." },
            std::tuple { to, medSearchISSU_DATE_To, "발급일자(To)를 제대로 입력하세요." } }) {
        // An empty date passes and later becomes an open end of the period. A wrong one stops the
        // search before the query, leaving the rows already listed in cdsDef.
        if (!IsValidDate(value, true)) {
            MsgBox(QString::fromUtf8(text), QStringLiteral("조건오류"), MsgError);
            edit->setFocus();
            Mode = 0;
            SetButtonState();
            return;
        }
    }
    // The employee columns put in for %1 must bring their own trailing comma. The inner join
    // leaves out passes whose employee is not in QA010MS. Both LIKE conditions name '!' as the
    // escape character, which has to match the patterns built by db::likePrefix.
    QString sql = QStringLiteral("SELECT %1 A.ISSU_DATE, A.ISSU_NO, A.ISSU_CNT, A.USE_ACCU_HOLI "
                                 "FROM QI100MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO "
                                 "WHERE A.EMP_NO LIKE :pEMP_NO ESCAPE '!' AND A.ISSU_NO LIKE :pISSU_NO ESCAPE '!' "
                                 "AND A.ISSU_DATE BETWEEN :pFROM AND :pTO")
                      .arg(EmpColumnsSQL(
                          EmpColsBasic, QStringLiteral("B"), SqlExpr("COALESCE(B.EMP_RET_DATE, A.ISSU_DATE)"), true));
    // Counts of 0 and 1 both fall under "not reissued". A row with a null ISSU_CNT meets neither
    // condition and shows up only under "all".
    if (rbtReissued->isChecked())
        sql += QStringLiteral(" AND A.ISSU_CNT > 1");
    else if (rbtNotReissued->isChecked())
        sql += QStringLiteral(" AND A.ISSU_CNT <= 1");
    sql += QStringLiteral(" ORDER BY A.ISSU_NO DESC");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()));
    qryQuery->bind(QStringLiteral("pISSU_NO"), db::likePrefix(edtSearchISSU_NO->text().trimmed()));
    // A blank end is replaced by a far date: no From and a To of 2024-03-31 searches 1900-01-01 to
    // 2024-03-31. A From later than To finds nothing.
    qryQuery->bind(QStringLiteral("pFROM"), from.isEmpty() ? QStringLiteral("1900-01-01") : from);
    qryQuery->bind(QStringLiteral("pTO"), to.isEmpty() ? QStringLiteral("2100-01-01") : to);
    qryQuery->exec();
    // Bound controls are held off while the rows are exchanged, and each disable needs its enable.
    // The query is closed right after the load, so the list must not depend on it afterwards.
    cdsDef->disableControls();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDef->enableControls();
    RefreshListState();
}

void TfrmQIS090::DoExcel()
{
    if (cdsDef->isActive() && !cdsDef->isEmpty())
        ExportDataSetToExcel(rgrDef);
}
