#include "labour/pay/QGI240.h"

#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/records/LabourSql.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "labour/pay/ResidentLookup.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"

#include <QDate>
#include <QRegularExpression>

using namespace insa;

namespace {

const QString kBadResiNo = QStringLiteral("주민등록번호를 제대로 입력하세요.");
const QString kBadMonth = QStringLiteral("해당월을 제대로 입력하세요.");

// The 13 digits of a resident number typed with or without its dash; empty unless they are 13
// digits that pass the check of citizens' and foreigners' numbers.
QString residentDigits(const QString &text)
{
    QString digits = text.trimmed();
    digits.remove(u'-');
    static const QRegularExpression thirteen(QStringLiteral("^\\d{13}$"));
    if (!thirteen.match(digits).hasMatch() || !CheckResidentNo(digits, false))
        return {};
    return digits;
}

// A month 'YYYYMM' (six digits that form a month).
bool isNoticeMonth(const QString &text)
{
    static const QRegularExpression six(QStringLiteral("^\\d{6}$"));
    return six.match(text).hasMatch() && labour::pay::LabourMonth::of(text).isValid();
}

payroll::NoticeRows labourerNotices()
{
    payroll::NoticeRows rows;
    rows.kinds = {
        { QStringLiteral("QG180MS"), QStringLiteral("HEALTH_AMT"), QStringLiteral("160MS"), QStringLiteral("건강보험"),
            QStringLiteral("해당월"), QStringLiteral("금액") },
        { QStringLiteral("QG190MS"), QStringLiteral("RETIRE_AMT"), QStringLiteral("170MS"), QStringLiteral("국민연금"),
            QStringLiteral("적용월"), QStringLiteral("적용금액") },
        { QStringLiteral("QG210MS"), QStringLiteral("EMPLOY_AMT"), QStringLiteral("210MS"), QStringLiteral("고용보험"),
            QStringLiteral("해당월"), QStringLiteral("금액") },
    };
    rows.key = QStringLiteral("RESI_NO");
    rows.keyCaption = QStringLiteral("주민등록번호");
    rows.name = QStringLiteral("LAB_K_NAME");
    rows.nameCaption = QStringLiteral("성명");
    rows.keyShownSql = labour::ResiNoShownSql(QStringLiteral("%1"));
    // A person's labourer records, one name each.
    rows.peopleSql = QStringLiteral("(SELECT RESI_NO, MAX(LAB_K_NAME) AS LAB_K_NAME FROM QG010MS GROUP BY RESI_NO)");
    rows.keyStoredSql = QStringLiteral("FN_ZA010MS_03(%1)");
    // A number that lost its leading zeros in the worksheet gets them back.
    rows.importKeySql = QStringLiteral("FN_ZA010MS_03(LPAD(TRIM(%1), 13, '0'))");
    rows.importMonthSql = QStringLiteral("TRIM(%1)");
    rows.importReportsKey = true;
    rows.keyFixedInEdit = true;
    rows.badKey = kBadResiNo;
    rows.badMonth = kBadMonth;
    rows.searchName = QStringLiteral("medSearch_YM");
    rows.importName = QStringLiteral("Edit1");
    rows.sheetName = QStringLiteral("tsh%1");
    rows.dataSetName = QStringLiteral("cdsQG%1");
    rows.gridName = QStringLiteral("rdgQG%1");
    rows.inputName = QStringLiteral("tsh%1_In");
    rows.editPrefix = QStringLiteral("dbe%1");
    rows.keyEdit = QStringLiteral("LAB_NO");
    rows.nameEdit = QStringLiteral("LAB_K_NAME");
    rows.widths = { .listKey = 160,
        .listName = 140,
        .listMonth = 110,
        .listAmount = 140,
        .inputCaption = 90,
        .key = 130,
        .keyLength = 14,
        .month = 70,
        .amount = 110,
        .name = 100 };
    return rows;
}

} // namespace

TfrmQGI240::TfrmQGI240(QWidget *parent)
    : InsuranceNoticeForm(parent, labourerNotices())
{
    setObjectName(QStringLiteral("frmQGI240"));
    settings::dropButton(bbtExcel);
    for (Notice &n : notices) {
        data::DataSet *cds = n.cds;
        SetResidentPopup(n.ppwKey, n.dedKey, [cds](const QString &residentNo, const QString &name) {
            if (!cds->isEditing())
                return;
            cds->fieldByName(QStringLiteral("RESI_NO")).setAsString(residentNo);
            cds->fieldByName(QStringLiteral("LAB_K_NAME")).setAsString(name);
        });
    }
}

void TfrmQGI240::FormCreate()
{
    InsuranceNoticeForm::FormCreate();
    AllowExcel = 0;
    start(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
}

// A typed number is checked; a listed one is stored under its digits.
QString TfrmQGI240::boundKey(const QString &text, bool typed) const
{
    return typed ? residentDigits(text) : QString(text).remove(u'-');
}

// The row shows the readable number whatever was typed.
QString TfrmQGI240::shownKey(const QString &bound) const
{
    return bound.left(6) + u'-' + bound.mid(6);
}

bool TfrmQGI240::validMonth(const QString &month) const
{
    return isNoticeMonth(month);
}

QString TfrmQGI240::importRefusal(const QStringList &cells) const
{
    const QString resi = cells.value(0).trimmed();
    if (resi.size() > 13 || residentDigits(resi.rightJustified(13, u'0')).isEmpty())
        return u' ' + kBadResiNo;
    if (!isNoticeMonth(cells.value(1).trimmed()))
        return u' ' + kBadMonth;
    return {};
}
