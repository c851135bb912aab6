/*
 * Lists the labourers for insurance in a month with their wage and contribution amounts, and
 * exports the grid to Excel. The constructor declares the columns with texts first and then
 * rearranges them for display. DoSearch runs the query, declares the field types itself and only
 * then loads the rows, so that the types do not depend on the data.
 */
#include "labour/pay/QGS150.h"

#include "database/procs/labour/pay/InsuranceInquiries.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>

using namespace insa;

TfrmQGS150::TfrmQGS150(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS150"), QStringLiteral("보험대상자조회"))
{
    // Search and Excel are the screen's only actions.
    dropButtons({ bbtPrint, bbtPreview });
    addMonth(QStringLiteral("medSearch_YM"), QStringLiteral("조회년월"));
    addName();
    addSort();
    rgpSort->setObjectName(QStringLiteral("rgpSortOrder"));
    panSearch->contentLayout()->addStretch(1);
    cdsQG150PRT = forms::Builder::dataSet(this, QStringLiteral("cdsQG150PRT"));
    // The 20 text columns come first and the 5 numeric ones last, because labCostGridColumns takes
    // the number of leading texts. The display order is made separately below.
    static const LabCostColumn columns[] = { { "AFF_DEPT_NAME", "부서명", 100 }, { "LAB_NAME", "노무등급", 60 },
        { "LAB_NO", "노무번호", 75 }, { "LAB_K_NAME", "이름", 65 }, { "CONT_NAME", "계약종류", 60 },
        { "SOC_ID", "주민등록번호", 110 }, { "LABSEX", "성별", 35 }, { "LAB_BGN_DATE", "근무시작일", 80 },
        { "INSU_ENTE_DATE", "취득신고일", 80 }, { "LAB_END_DATE", "근무종료일", 80 },
        { "INSU_LEAV_DATE", "상실신고일", 80 }, { "LAB_SCH_NAME", "학력", 60 }, { "NPNS_YN_NAME", "국민연금 대상", 60 },
        { "MEDI_YN_NAME", "건강보험 대상", 60 }, { "EINS_YN_NAME", "고용보험 대상", 60 },
        { "LAB_TEL", "전화번호", 100 }, { "LAB_MOBI", "핸드폰", 100 }, { "LAB_ADDR", "주소", 220 },
        { "LAB_RET_NAME", "퇴직사유", 70 }, { "INSU_REAS", "보험특이사항", 120 }, { "DAY_COST", "일급", 75 },
        { "TIME_COST", "시급", 65 }, { "NPNS_AMT", "국민연금금액", 80 }, { "MEDI_AMT", "건강보험금액", 80 },
        { "EINS_AMT", "고용보험금액", 80 } };
    QVector<widgets::GridColumn> grid = labCostGridColumns(columns, 20);
    // The grid's order of the columns: the wage after the report dates, each amount after its flag.
    const QStringList order { "AFF_DEPT_NAME", "LAB_NAME", "LAB_NO", "LAB_K_NAME", "CONT_NAME", "SOC_ID", "LABSEX",
        "LAB_BGN_DATE", "INSU_ENTE_DATE", "LAB_END_DATE", "INSU_LEAV_DATE", "DAY_COST", "TIME_COST", "LAB_SCH_NAME",
        "NPNS_YN_NAME", "NPNS_AMT", "MEDI_YN_NAME", "MEDI_AMT", "EINS_YN_NAME", "EINS_AMT", "LAB_TEL", "LAB_MOBI",
        "LAB_ADDR", "LAB_RET_NAME", "INSU_REAS" };
    QVector<widgets::GridColumn> ordered;
    // Picks the columns by name in the wanted order. A column missing from the order list is
    // dropped without a message, and a name without a column adds nothing, so both lists must be
    // changed together; now each holds 25 names.
    for (const QString &field : order)
        for (const widgets::GridColumn &c : grid)
            if (c.field == field)
                ordered << c;
    rdgQG150PRT = addGrid(QStringLiteral("rdgQG150PRT"), cdsQG150PRT, ordered);
    rdgQG150PRT->setFixedColumns(4);
}

void TfrmQGS150::DoSearch()
{
    const labour::pay::LabourMonth month = checkedMonth(medSearch_YM);
    if (!month.isValid())
        return;
    // Stored only for a valid month; the export uses it, so it keeps matching the listed rows.
    m_month = month.shown();
    db::Query q(dbsDB());
    labour::pay::insuranceSubjectsSql(month, edt_S_Name->text(), sort()).prepare(q);
    q.exec();
    // The wage and the amounts are numbers; every other column is text, also where the first rows
    // hold none.
    static const QStringList numbers { "DAY_COST", "TIME_COST", "NPNS_AMT", "MEDI_AMT", "EINS_AMT" };
    // The old fields are removed before new ones are added, or a second search would declare them
    // again on top of the first.
    cdsQG150PRT->close();
    cdsQG150PRT->clearFields();
    // The fields are known only after exec. A negative size is raised to 0, so -1 is declared as 0
    // and 30 stays 30.
    for (const db::FieldInfo &info : q.fields())
        cdsQG150PRT->addField(info.name,
            numbers.contains(info.name) ? data::FieldType::FmtBcd : data::FieldType::String, qMax(info.size, 0));
    cdsQG150PRT->open(q);
    SetNumericFormats(cdsQG150PRT);
    searched(cdsQG150PRT);
}

void TfrmQGS150::DoExcel()
{
    ExportDataSetToExcel(rdgQG150PRT, m_month);
}
