#include "labour/pay/QGI240.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "labour/pay/ResidentLookup.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/widgets/DBControls.h"

#include <QDate>
#include <QRegularExpression>

using namespace insa;

namespace {

const QString kBadResiNo = QStringLiteral("주민등록번호를 제대로 입력하세요.");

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

payroll::NoticeRows labourerNotices()
{
    payroll::NoticeRows rows;
    rows.kinds
        = payroll::noticeKinds({ QStringLiteral("QG180MS"), QStringLiteral("QG190MS"), QStringLiteral("QG210MS") },
            { QStringLiteral("160MS"), QStringLiteral("170MS"), QStringLiteral("210MS") }, 1);
    rows.key = QStringLiteral("RESI_NO");
    rows.keyCaption = QStringLiteral("주민등록번호");
    rows.name = QStringLiteral("LAB_K_NAME");
    rows.nameCaption = QStringLiteral("성명");
    rows.keyShownSql = labour::ResiNoShownSql(QStringLiteral("%1"));
    rows.keyStoredSql = QStringLiteral("FN_ZA010MS_03(%1)");
    // A number that lost its leading zeros in the worksheet gets them back.
    rows.importKeySql = QStringLiteral("FN_ZA010MS_03(LPAD(TRIM(%1), 13, '0'))");
    rows.importReportsKey = true;
    rows.keyFixedInEdit = true;
    rows.badKey = kBadResiNo;
    rows.names = { QStringLiteral("medSearch_YM"), QStringLiteral("Edit1"), QStringLiteral("tsh%1"),
        QStringLiteral("cdsQG%1"), QStringLiteral("rdgQG%1"), QStringLiteral("tsh%1_In"), QStringLiteral("dbe%1"),
        QStringLiteral("LAB_NO"), QStringLiteral("LAB_K_NAME") };
    // List: key, name, month, amount; input: captions, key and its length, month, amount, name.
    rows.widths = { 160, 140, 110, 140, 90, 130, 14, 70, 110, 100 };
    return rows;
}

} // namespace

TfrmQGI240::TfrmQGI240(QWidget *parent)
    : InsuranceNoticeForm(parent, labourerNotices())
{
    setObjectName(QStringLiteral("frmQGI240"));
    settings::dropButton(bbtExcel);
}

void TfrmQGI240::FormCreate()
{
    InsuranceNoticeForm::FormCreate();
    // The picker's statement is the connected engine's.
    for (Notice &n : notices) {
        data::DataSet *cds = n.cds;
        SetResidentPopup(n.ppwKey, n.dedKey, [cds](const QString &residentNo, const QString &name) {
            if (!cds->isEditing())
                return;
            cds->fieldByName(QStringLiteral("RESI_NO")).setAsString(residentNo);
            cds->fieldByName(QStringLiteral("LAB_K_NAME")).setAsString(name);
        });
    }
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

// The name of each notice's labourer, paired by the resident number whatever the IV of either
// stored text.
QString TfrmQGI240::peopleSql(const QString &noticeTable) const
{
    return labour::NoticeNamesSql(dbsDB().engine(), noticeTable);
}

QString TfrmQGI240::importRefusal(const QStringList &cells) const
{
    const QString resi = cells.value(0).trimmed();
    if (resi.size() > 13 || residentDigits(resi.rightJustified(13, u'0')).isEmpty())
        return u' ' + kBadResiNo;
    return InsuranceNoticeForm::importRefusal(cells);
}
