/*
 * Shows one labourer's insurance data: a panel with the person, and a grid that sets the monthly
 * amounts of two years side by side, closed by a total row. A search needs the full resident
 * number; it runs one query for the person and a second for the months, and builds the data set's
 * fields anew each time. The look-up for finding a number and the Excel export depend on m_hr,
 * which FormCreate sets once CheckHrScreen has passed. The panel is not bound to the data set, so
 * it is filled and cleared by hand.
 */
#include "labour/pay/QGS250.h"

#include "database/procs/labour/pay/InsuranceInquiries.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/pay/ResidentLookup.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>
#include <QDate>
#include <QGridLayout>

using namespace insa;
using forms::Builder;

TfrmQGS250::TfrmQGS250(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS250"), QStringLiteral("4대보험 개인내역조회"))
{
    // Search and Excel are the screen's only actions.
    dropButtons({ bbtPrint, bbtPreview });
    Builder s(panSearch);
    // The length limit of 14, six digits, a hyphen and seven digits, is also the rule DoSearch and
    // ControlExit go by through maxLength.
    edtSearchLAB_NO = s.edit(QStringLiteral("edtSearchLAB_NO"), QStringLiteral("주민등록번호"), 120, 14);
    ppwSearchLAB_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchLAB_NO"));
    wlbSearchLAB_K_NAME = s.label(QStringLiteral("wlbSearchLAB_K_NAME"), QString());
    wlbSearchLAB_K_NAME->setMinimumWidth(80);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("조회년도"), QStringLiteral("9999;0;_"), 50);
    panSearch->contentLayout()->addStretch(1);

    // The person: two columns of captions and values.
    panEmpInfo = Builder(panDisp).panel(QStringLiteral("panEmpInfo"), widgets::Panel::Bevel::Lowered, 74);
    auto *grid = new QGridLayout(panEmpInfo);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(8);
    const struct
    {
        const char *name, *caption;
        widgets::Label **label;
    } person[] = { { "wlbLAB_STAY_NAME", "재직구분", &wlbLAB_STAY_NAME },
        { "wlbLAB_POS_NAME", "계약종류", &wlbLAB_POS_NAME },
        { "wlbLAB_AFF_DEPT_NAME", "부    서", &wlbLAB_AFF_DEPT_NAME }, { "wlbLAB_SOC_ID", "주민번호", &wlbLAB_SOC_ID },
        { "wlbLAB_WORK_BGN_DATE", "계약시작일", &wlbLAB_WORK_BGN_DATE },
        { "wlbLAB_RET_DATE", "퇴  직  일", &wlbLAB_RET_DATE }, { "wlbINSU_IN_DATE", "보험취득일", &wlbINSU_IN_DATE },
        { "wlbINSU_OUT_DATE", "보험상실일", &wlbINSU_OUT_DATE }, { "wlbLAB_ZIP", "우편번호", &wlbLAB_ZIP },
        { "wlbLAB_ADDR", "주    소", &wlbLAB_ADDR } };
    int i = 0;
    for (const auto &p : person) {
        auto *caption = new widgets::Label(panEmpInfo);
        caption->setText(QString::fromUtf8(p.caption));
        auto *value = new widgets::Label(panEmpInfo);
        // The names all begin with 'wlb', which is how clearPerson tells the values from the
        // captions.
        value->setObjectName(QLatin1String(p.name));
        value->setMinimumWidth(110);
        *p.label = value;
        // Four pairs of caption and value fit a row: entry 5 lands in row 1, column 2. The
        // address, entry 9, has its value in row 2, column 3, and spans 5 columns up to column 7,
        // the stretched one.
        const int row = i / 4, col = (i % 4) * 2;
        grid->addWidget(caption, row, col);
        grid->addWidget(value, row, col + 1, 1, p.label == &wlbLAB_ADDR ? 5 : 1);
        ++i;
    }
    grid->setColumnStretch(7, 1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QVector<widgets::GridColumn> columns { { QStringLiteral("MON"), QStringLiteral("월"), 40 } };
    const struct
    {
        const char *field, *title;
    } amounts[] = { { "PAY_YM", "년월" }, { "ALLW_TAX_TOT_AMT", "지급총액" }, { "DEDU_A021_AMT", "고용보험" },
        { "EMPLOY_AMT", "고용_고지" }, { "DEDU_B02_AMT", "국민연금" }, { "RETIRE_AMT", "연금_고지" },
        { "DEDU_B01_AMT", "건강보험" }, { "HEALTH_AMT", "건강_고지" } };
    // Two years of eight fields follow MON, named prefix plus field as in PREV_RETIRE_AMT.
    // DoSearch defines its fields with the same names, so a change here has to be made there too.
    for (const char *year : { "PREV_", "CURR_" })
        for (const auto &a : amounts) {
            const bool month = QLatin1String(a.field) == u"PAY_YM";
            widgets::GridColumn c(QLatin1String(year) + QLatin1String(a.field),
                QString::fromUtf8(year[0] == 'P' ? "전년 " : "금년 ") + QString::fromUtf8(a.title), month ? 62 : 78,
                month ? QString() : QStringLiteral("#,##0"));
            c.alignment = month ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
            columns << c;
        }
    rgrDef = addGrid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setFixedColumns(1);
}

void TfrmQGS250::FormCreate()
{
    LabourCostForm::FormCreate();
    medSearchYCAL_YEAR->setText(QString::number(QDate::currentDate().year()));
    // Without HR access the look-up is not set up and m_hr is not set, so ControlExit leaves the
    // look-up alone and Excel stays disabled.
    if (!CheckHrScreen(this))
        return;
    m_hr = true;
    SetResidentPopup(ppwSearchLAB_NO, edtSearchLAB_NO, [this](const QString &residentNo, const QString &name) {
        edtSearchLAB_NO->setText(residentNo);
        wlbSearchLAB_K_NAME->setText(name);
    });
    clearPerson();
}

void TfrmQGS250::SetButtonState()
{
    // The base sets the buttons first; the other way round it could enable Excel again.
    LabourCostForm::SetButtonState();
    // Excel only for HR users.
    if (bbtExcel && !m_hr)
        bbtExcel->setEnabled(false);
}

void TfrmQGS250::clearPerson()
{
    // The captions have no object name and are left alone; the name beside the search field lies
    // in another panel and stays too.
    for (widgets::Label *l : panEmpInfo->findChildren<widgets::Label *>())
        if (l->objectName().startsWith(QLatin1String("wlb")))
            l->clear();
}

void TfrmQGS250::DoSearch()
{
    const QString typed = edtSearchLAB_NO->text().trimmed();
    const int max = edtSearchLAB_NO->maxLength();
    // The text must have the full length, because the cutting below relies on the hyphen's place.
    // A refusal leaves the person and the rows shown as they were.
    if (typed.size() != max) {
        Refuse(edtSearchLAB_NO, QStringLiteral("주민등록번호(%1자리)를 제대로 입력하세요.").arg(max),
            QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // '123456-7890123' becomes '1234567890123'; position 6, the hyphen, is left out.
    const QString digits = typed.left(6) + typed.mid(7, 7);
    const int year = medSearchYCAL_YEAR->text().trimmed().toInt();

    db::Query person(dbsDB());
    labour::pay::insurancePersonSql(digits).prepare(person);
    person.exec();
    // Cleared even when no person is found, so the panel does not keep the data of the one before.
    clearPerson();
    if (person.next()) {
        // An end date makes the person 퇴직; only 재직 is shown in red, and the empty style sheet
        // takes away the red of an earlier search.
        const bool left = !person.str(QStringLiteral("LAB_END_DATE")).isEmpty();
        wlbLAB_STAY_NAME->setText(left ? QStringLiteral("퇴직") : QStringLiteral("재직"));
        wlbLAB_STAY_NAME->setStyleSheet(left ? QString() : QStringLiteral("color: red;"));
        wlbLAB_POS_NAME->setText(person.str(QStringLiteral("CONT_NAME")));
        wlbLAB_AFF_DEPT_NAME->setText(person.str(QStringLiteral("AFF_DEPT_NAME")));
        wlbLAB_SOC_ID->setText(person.str(QStringLiteral("SOC_ID")));
        wlbLAB_WORK_BGN_DATE->setText(person.str(QStringLiteral("LAB_BGN_DATE")));
        wlbLAB_RET_DATE->setText(person.str(QStringLiteral("LAB_END_DATE")));
        wlbINSU_IN_DATE->setText(person.str(QStringLiteral("INSU_IN_DATE")));
        wlbINSU_OUT_DATE->setText(person.str(QStringLiteral("INSU_OUT_DATE")));
        const QString zip = person.str(QStringLiteral("LAB_ZIP")).trimmed();
        wlbLAB_ZIP->setText(zip.isEmpty() ? QString() : zip.left(3) + u'-' + zip.right(3));
        wlbLAB_ADDR->setText(person.str(QStringLiteral("LAB_ADDR")).trimmed());
        if (wlbSearchLAB_K_NAME->text().isEmpty())
            wlbSearchLAB_K_NAME->setText(person.str(QStringLiteral("LAB_K_NAME")));
    }
    person.close();

    db::Query months(dbsDB());
    labour::pay::insuranceMonthsSql(digits, year).prepare(months);
    months.exec();
    cdsDef->close();
    // The fields are defined by hand on each search, so those of the last one have to go first.
    // MON and the PAY_YM fields are texts, the amounts whole numbers.
    cdsDef->clearFields();
    cdsDef->addField(QStringLiteral("MON"), data::FieldType::String, 4);
    for (const char *y : { "PREV_", "CURR_" })
        for (const char *f : { "PAY_YM", "ALLW_TAX_TOT_AMT", "DEDU_A021_AMT", "EMPLOY_AMT", "DEDU_B02_AMT",
                 "RETIRE_AMT", "DEDU_B01_AMT", "HEALTH_AMT" })
            cdsDef->addField(QLatin1String(y) + QLatin1String(f),
                QLatin1String(f) == u"PAY_YM" ? data::FieldType::String : data::FieldType::LargeInt, 10);
    cdsDef->open(months);
    months.close();
    lib::TotalRow total;
    total.labelField = QStringLiteral("MON");
    QStringList summed;
    // Leaves out the label field and both PAY_YM fields, so 14 of the 17 fields are summed.
    for (const QString &f : cdsDef->fieldNames())
        if (f != u"MON" && !f.endsWith(QLatin1String("PAY_YM")))
            summed << f;
    total.summed = summed;
    lib::appendTotalRow(*cdsDef, total);
    cdsDef->first();
    SetNumericFormats(cdsDef);
    searched(cdsDef);
}

void TfrmQGS250::BrowsingEnded()
{
    // The rows do not carry the person's data, so the panel has to be emptied separately.
    clearPerson();
}

void TfrmQGS250::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQGS250::ControlExit(QWidget *control)
{
    LabourCostForm::ControlExit(control);
    if (control != edtSearchLAB_NO || !m_hr)
        return;
    // A text of 14 characters is taken as a complete number and opens nothing; '123456', with 6,
    // does open the look-up.
    const QString typed = edtSearchLAB_NO->text().trimmed();
    if (typed.isEmpty()) {
        edtSearchLAB_NO->clear();
        wlbSearchLAB_K_NAME->clear();
    } else if (typed.size() < edtSearchLAB_NO->maxLength()) {
        // A part of a number or a name: the look-up narrowed to it.
        ppwSearchLAB_NO->PopupClick();
    }
}

// Enter anywhere runs the search.
void TfrmQGS250::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    LabourCostForm::ControlKeyDown(control, key, shift);
    // The base gets the key first and can change it through the reference, in which case no search
    // starts. Setting it to 0 here marks Enter as used up.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Mode == 0) {
        key = 0;
        bbtSearchClick();
    }
}
