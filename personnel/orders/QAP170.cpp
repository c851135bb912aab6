/*
 * Lays out and fills the printed personnel action form. The constructor places labels, boxes and
 * named fields once, by millimetre positions; no values are known at that point. setRecords then
 * hands over a data set, and as the report moves through it, Source has recordValues compute the
 * texts of the current record. Each field fetches its text by name, so the names used in buildForm
 * must match either a key filled by commonValues or recordValues, or a column of the record.
 * Amounts pass through ContractPay, so items and totals rest on the same figures.
 */
#include "personnel/orders/QAP170.h"

#include "framework/lib/CodeSql.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

using namespace insa;
using namespace Qt::StringLiterals;
using print::ReportBand;
using print::ReportItem;

namespace {

// A column the record lacks gives an empty text instead of an error, so the form can print from
// data sets with differing columns.
QString recordText(const data::DataSet &record, const char *field)
{
    const data::Field *f = record.findField(QLatin1String(field));
    return f ? f->asString() : QString();
}

// A missing column and a null both count as 0, which lets the totals be formed from an incomplete
// contract.
qint64 recordAmount(const data::DataSet &record, const char *field)
{
    const data::Field *f = record.findField(QLatin1String(field));
    return f && !f->isNull() ? f->asInteger() : 0;
}

QFont actionFormFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Geometry of the form (mm from the detail band's top left corner).
constexpr double kItemTop = 22;
constexpr double kItemRow = 5.2;
// Values start 98 mm from the left; the captions begin at 4 and are 92 wide, ending at 96, which
// leaves a gap of 2 mm.
constexpr double kValueLeft = 98;

} // namespace

namespace insa::personnel {

// Ties each pay column to its named amount. A column mapped wrongly here would change the single
// item and also the totals derived from it.
ContractPay ContractPay::of(const data::DataSet &record)
{
    ContractPay p;
    p.basic = recordAmount(record, "EMP_A001_PAY");
    p.duty = recordAmount(record, "EMP_B001_PAY");
    p.development = recordAmount(record, "EMP_B002_PAY");
    p.overtime = recordAmount(record, "EMP_A002_PAY");
    p.service = recordAmount(record, "EMP_B009_PAY");
    p.adjustment = recordAmount(record, "EMP_B018_PAY");
    p.supplement = recordAmount(record, "EMP_B025_PAY");
    p.bonus = recordAmount(record, "EMP_C004_PAY");
    return p;
}

// Returns the number without a currency sign; the callers put the sign in front.
QString wonText(qint64 amount)
{
    return data::formatNumberText(QStringLiteral("#,###.#"), QString::number(amount));
}

// Prints the names of the first and second level departments above or at the given code, as they
// stood on the date. When both levels resolve to the same code the name appears once, followed by
// the separating space. An empty department returns before any query is made.
QString actionDeptLine(const QString &deptCode, const QString &date)
{
    if (deptCode.isEmpty())
        return QString();
    const QString first = DeptLevelCode(deptCode, 1, false, date);
    const QString second = DeptLevelCode(deptCode, 2, false, date);
    // A level without a code gives an empty name and costs no query.
    const auto name = [&](const QString &code) {
        return code.isEmpty() ? QString() : GetQueryValues(DeptPathSQL(code, date, QStringLiteral("DEPT_NAME")));
    };
    return name(first) + u' ' + (second != first ? name(second) : QString());
}

// Splits a 13-character number after the sixth: 1234567890123 prints as 123456-7890123. A text of
// another length is printed as it is, not cut or padded.
QString socIdText(const QString &socId)
{
    return socId.size() == 13 ? socId.left(6) + u'-' + socId.right(7) : socId;
}

} // namespace insa::personnel

// The report's records: the clone walked by its own cursor, each record's printed texts computed
// when the report moves to it.
class TfrmQAP170::Source : public print::RecordSource
{
public:
    // Takes over the data set but only refers to the form, so the form must outlive this object.
    Source(const TfrmQAP170 &form, std::unique_ptr<data::DataSet> records)
        : m_form(form)
        , m_records(std::move(records))
    {
    }

    // A closed or empty set ends the report before a record is loaded.
    bool first() override
    {
        if (!m_records->isActive() || m_records->isEmpty())
            return false;
        m_records->first();
        load();
        return true;
    }
    bool next() override
    {
        // Record numbers count from 1: with 3 records the test stops at number 3, and the cursor
        // and the loaded texts stay on the last record.
        if (m_records->recNo() >= m_records->recordCount())
            return false;
        m_records->next();
        load();
        return true;
    }
    // Computed texts win over columns of the same name; EMP_REM relies on this to print with its
    // line breaks unified. A name found in neither place prints as blank, which is how the unused
    // From/To cells stay empty.
    QString fieldText(const QString &name) const override
    {
        const auto it = m_values.constFind(name);
        if (it != m_values.cend())
            return *it;
        const data::Field *f = m_records->findField(name);
        return f ? f->asString() : QString();
    }

private:
    // The whole table of texts is replaced, so nothing from the previous record can remain.
    void load() { m_values = m_form.recordValues(*m_records); }

    const TfrmQAP170 &m_form;
    std::unique_ptr<data::DataSet> m_records;
    QHash<QString, QString> m_values;
};

TfrmQAP170::TfrmQAP170(QWidget *parent)
    : TfrmQAP170(QStringLiteral("frmQAP170"), parent)
{
}

TfrmQAP170::TfrmQAP170(const QString &formName, QWidget *parent)
    : TfrmZZP010(formName, parent)
{
    qrpReport.setTitle(u"개인 인사명령(Personnel Action Form)"_s);
    // The form carries its own title and is printed once per record: no title box.
    qrbHeader->setVisible(false);
    buildForm();
}

TfrmQAP170::~TfrmQAP170()
{
    // The report was given a bare pointer to m_source. It is cleared here, before the members are
    // destroyed, so that the report is not left pointing at a deleted source.
    qrpReport.setSource(nullptr);
}

void TfrmQAP170::setRecords(std::unique_ptr<data::DataSet> records)
{
    // Assigning the new source deletes the old one while the report still points to it, so
    // setSource has to follow at once. The form owns the source, and through it the records.
    m_source = std::make_unique<Source>(*this, std::move(records));
    qrpReport.setSource(m_source.get());
}

// Works downwards with y as a running position: each section adds its own height, so a row
// inserted in one moves everything below it. Item names begin with qrl for captions, qrd for data
// and qrs for boxes.
void TfrmQAP170::buildForm()
{
    const double width = qrpReport.contentWidth();
    // One record fills the page above the footer.
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 258);
    ReportBand *b = qrbDetail;
    const QFont normal = actionFormFont(9);
    const QFont heading = actionFormFont(10, true);
    const QPen line(Qt::black, 0.3);
    const auto label
        = [&](const QString &name, double x, double y, double w, const QString &caption, const QFont *font = nullptr) {
              return b->addLabel(name, QRectF(x, y, w, kItemRow), caption, font ? *font : normal);
          };
    const auto value = [&](const QString &name, double x, double y, double w, const QString &field) {
        return b->addField(name, QRectF(x, y, w, kItemRow), field, normal);
    };
    const auto box = [&](const QString &name, double x, double y, double w, double h) {
        b->addShape(name, QRectF(x, y, w, h), line, Qt::NoBrush);
    };

    qriFormLogo = b->addPicture(QStringLiteral("qriFormLogo"), QRectF(0, 0, 40, 12), CompanyIdentity::installed().logo);
    qrlFormTitle = b->addLabel(QStringLiteral("qrlFormTitle"), QRectF(0, 10, width, 9),
        u"개인 인사명령(Personnel Action Form)"_s, actionFormFont(16, true), Qt::AlignCenter);

    // Items 1 to 18, one per line; item 15 only on the hiring form.
    const struct
    {
        const char *name;
        const char *caption;
        const char *field;
        const char *field2;
    } items[] = {
        { "EmpNo", "1.사번(Payroll No) : ", "PRT_EMP_NO", nullptr },
        { "Name", "2.성명(Name):", "EMP_K_NAME", nullptr },
        { "Dept", "3.소속/직책(DepartMent & Title or Position):", "PRT_DEPT", "PRT_DUTY" },
        { "Sex", "4.성별(남:1, 여:2)(Sex:M:1,F:2):", "PRT_SEX", nullptr },
        { "SocId", "5.주민등록번호(Social Security No.):", "PRT_SOC_ID", nullptr },
        { "Marry", "6.혼인관계(미혼:1,기혼:2)(Marital Status, S:1,M:2):", "PRT_MARRY", nullptr },
        { "EntDate", "7.입사일자(Date of Employment):", "PRT_ENT_DATE", nullptr },
        { "Rlf", "8.보훈대상(Veterans Status)(Yes:1, NO:2):", "PRT_RLF", nullptr },
        { "Obs", "9.장애여부(Disable Status)(Yes:1,No:2):", "PRT_OBS", nullptr },
        { "SalCls", "10.호봉(Salary Step):", "PRT_CLS_NAME", "PRT_SAL_CLS_NAME" },
        { "Basic", "11.기본급+직책수당+개발수당(Basic Salary)", "PRT_BASIC", nullptr },
        { "Overtime", "12.시간외수당(Overtime Allowance):", "PRT_OVERTIME", nullptr },
        { "Service", "13.봉사료(Service Charge):", "PRT_SERVICE", nullptr },
        { "Adjust", "14.조정수당(Adjustment allowance) :", "PRT_ADJUST", nullptr },
        { "Supplement", "15.상여가급(Settlement allowance) :", "PRT_SUPPLEMENT", nullptr },
        { "Monthly", "16.월급여 계(Total of Monthly salary):", "PRT_MONTHLY", nullptr },
        { "Bonus", "17.상여금(기본급의 년%)(Bonus%Annual):", "PRT_BONUS", nullptr },
        { "Addr", "18.현주소(Present Address):", "PRT_ADDR", nullptr },
    };
    double y = kItemTop;
    for (const auto &item : items) {
        const QString stem = QLatin1String(item.name);
        label(QStringLiteral("qrl") + stem, 4, y, kValueLeft - 6, QString::fromUtf8(item.caption));
        // Two items carry a second field, the department with the duty and the class with the
        // salary step. The first part gets 45 mm from 98, the second starts at 145 and takes the
        // rest of the width.
        if (item.field2) {
            value(QStringLiteral("qrd") + stem, kValueLeft, y, 45, QLatin1String(item.field));
            value(QStringLiteral("qrd") + stem + u'2', kValueLeft + 47, y, width - kValueLeft - 47,
                QLatin1String(item.field2));
        } else {
            value(QStringLiteral("qrd") + stem, kValueLeft, y, width - kValueLeft, QLatin1String(item.field));
        }
        y += kItemRow;
    }
    // The bonus supplement counts only in the monthly total here.
    b->item(QStringLiteral("qrlSupplement"))->setVisible(false);
    // The hidden caption and value keep their row, so a blank line remains between items 14 and 16
    // and the positions below do not depend on whether item 15 is shown.
    b->item(QStringLiteral("qrdSupplement"))->setVisible(false);
    // The frame stands 1 mm outside the rows on both ends: 18 rows of 5.2 mm run from 22 to 115.6,
    // the box from 21 to 116.6.
    box(QStringLiteral("qrsItems"), 0, kItemTop - 1, width, y - kItemTop + 2);

    // Commencement.
    y += 3;
    label(QStringLiteral("qrlCommencement"), 0, y, 80, u"■ 채용(Commencement)"_s, &heading);
    y += kItemRow + 1;
    label(QStringLiteral("qrlStartDate"), 4, y, 60, u"□근무개시일(Date Commencement)"_s);
    value(QStringLiteral("qrdStartDate"), 66, y, 40, QStringLiteral("PRT_START_DATE"));
    y += kItemRow;
    label(QStringLiteral("qrlEmpStatus"), 4, y, 52, u"□채용구분(Employment Status):"_s);
    const char *kinds[] = { "정규직(Reqular Staff)", "계약직(Contract Staff)", "아르바이트(Arbeit)", "일용직(Casual)" };
    y += kItemRow;
    double x = 8;
    // The four choices share one line in steps of 45 mm, starting at 8, 53, 98 and 143. Each has a
    // 4 mm box and a 40 mm caption, which leaves 1 mm before the next.
    for (int i = 0; i < 4; ++i) {
        value(QStringLiteral("qrdEmpKindBox%1").arg(i), x, y, 4, QStringLiteral("PRT_EMP_BOX%1").arg(i));
        label(QStringLiteral("qrlEmpKind%1").arg(i), x + 4, y, 40, QString::fromUtf8(kinds[i]));
        x += 45;
    }

    // Status change.
    y += kItemRow + 3;
    label(QStringLiteral("qrlStatusChange"), 0, y, 80, u"■ 신분변동(Status Change)"_s, &heading);
    y += kItemRow + 1;
    label(QStringLiteral("qrlEffDate"), 4, y, 48, u"□적용일자(Effective Date):"_s);
    value(QStringLiteral("qrdEffDate"), 52, y, 40, QStringLiteral("EMP_DATE"));
    y += kItemRow;
    // The kind boxes: 입사 and the four kinds of action.
    const struct
    {
        const char *field;
        const char *caption;
        double x;
        double w;
    } annBoxes[] = {
        { "PRT_ANN_BOX_ENT", "입사(Appointment)", 4, 34 },
        { "PRT_ANN_BOX0", "신분전환(Change of employment Status)", 42, 66 },
        { "PRT_ANN_BOX2", "급여인상(Pay Increase)", 112, 40 },
        { "PRT_ANN_BOX1", "계약연장", 4, 34 },
        { "PRT_ANN_BOX3", "기타(Other)", 42, 40 },
    };
    // The first three boxes form the upper line, the last two the lower one. The digit in the
    // field name is the action code and not the position in this list, which is why BOX2 stands
    // before BOX1.
    for (int i = 0; i < 5; ++i) {
        const auto &a = annBoxes[i];
        const double row = y + (i >= 3 ? kItemRow : 0);
        // Drops the leading PRT_, so PRT_ANN_BOX2 yields the items qrdANN_BOX2 and qrlANN_BOX2.
        const QString stem = QLatin1String(a.field).mid(4);
        value(QStringLiteral("qrd") + stem, a.x, row, 4, QLatin1String(a.field));
        label(QStringLiteral("qrl") + stem, a.x + 4, row, a.w, QString::fromUtf8(a.caption));
    }
    y += 2 * kItemRow + 1;
    // From/To under the columns 급여인상, 직위변동, 부서이동.
    const double firstColumn = 28;
    // The row captions take the first 28 mm and three equal columns share the rest; a content
    // width of 190 would give 54 mm each.
    const double column = (width - firstColumn) / 3;
    const char *columns[]
        = { "급여인상(Pay Increase)", "직위변동(Change in Title)", "부서이동(Departmental Transfer)" };
    for (int c = 0; c < 3; ++c) {
        b->addLabel(QStringLiteral("qrlChangeHead%1").arg(c), QRectF(firstColumn + c * column, y, column, kItemRow),
            QString::fromUtf8(columns[c]), normal, Qt::AlignCenter);
    }
    const char *rows[] = { "From(에서)", "To(으로)" };
    const char *rowFields[][2] = { { "PRT_PAY_FROM", "PRT_TITLE_FROM" }, { "PRT_PAY_TO", "PRT_TITLE_TO" } };
    for (int r = 0; r < 2; ++r) {
        const double row = y + (r + 1) * kItemRow;
        label(QStringLiteral("qrlChangeRow%1").arg(r), 2, row, firstColumn - 2, QString::fromUtf8(rows[r]));
        // Only the first two columns have fields. The department column is headed and framed but
        // gets no value.
        for (int c = 0; c < 2; ++c)
            b->addField(QStringLiteral("qrd") + QLatin1String(rowFields[r][c]).mid(4),
                QRectF(firstColumn + c * column + 1, row, column - 2, kItemRow), QLatin1String(rowFields[r][c]), normal,
                Qt::AlignCenter);
    }
    box(QStringLiteral("qrsChange"), 0, y, width, 3 * kItemRow);
    // These frames and the two around them overlap on shared edges; together they draw the table,
    // a heading row above the From and To rows.
    for (int c = 0; c < 3; ++c)
        box(QStringLiteral("qrsChangeColumn%1").arg(c), firstColumn + c * column, y, column, 3 * kItemRow);
    box(QStringLiteral("qrsChangeHead"), 0, y, width, kItemRow);
    y += 3 * kItemRow + 3;

    // Other, and the details with the pay line in front.
    value(QStringLiteral("qrdOtherHead"), 0, y, 40, QStringLiteral("PRT_OTH_HEAD"))->setFont(heading);
    // Read straight from the record's column through the fallback in fieldText, while the heading
    // beside it is computed for each record.
    value(QStringLiteral("qrdOther"), 42, y, width - 42, QStringLiteral("EMP_OTH"));
    y += kItemRow + 1;
    label(QStringLiteral("qrlDetails"), 0, y, 60, u"■ 세부내용"_s, &heading);
    y += kItemRow;
    auto *details = b->addField(QStringLiteral("qrdDetails"), QRectF(3, y + 1, width - 6, 28),
        QStringLiteral("PRT_REM"), actionFormFont(8), Qt::AlignLeft | Qt::AlignTop);
    // The text runs over several lines: the pay line comes first and the remark may hold breaks of
    // its own. Its 28 mm sit in the 30 mm box with 1 mm free above and below.
    details->setWordWrap(true);
    box(QStringLiteral("qrsDetails"), 0, y, width, 30);
    y += 33;

    // Signature block.
    label(QStringLiteral("qrlDepartment"), 0, y, 60, u"■ Department"_s, &heading);
    label(QStringLiteral("qrlApproved"), width / 2 + 2, y, 60, u"■ Approved by"_s, &heading);
    y += kItemRow;
    const char *signers[] = { "담당(Associate)", "파트장(PART JANG)", "팀장(TEAM JANG)", "인사팀장(HR TEAM JANG)",
        "재무팀장(F.CONTROLLER)", "임원/대표이사(D.O.O/President)" };
    // Three signers stand in each half, with a gap of 4 mm around the middle. At a content width
    // of 190 a cell is (95 - 2) / 3 = 31 mm wide, and signer 4 starts at 97 + 31 = 128.
    const double signWidth = (width / 2 - 2) / 3;
    for (int i = 0; i < 6; ++i) {
        const double left = (i < 3 ? 0 : width / 2 + 2) + (i % 3) * signWidth;
        b->addLabel(QStringLiteral("qrlSigner%1").arg(i), QRectF(left, y, signWidth, kItemRow),
            QString::fromUtf8(signers[i]), actionFormFont(6), Qt::AlignCenter);
        box(QStringLiteral("qrsSignerHead%1").arg(i), left, y, signWidth, kItemRow);
        box(QStringLiteral("qrsSigner%1").arg(i), left, y + kItemRow, signWidth, 12);
    }
    y += kItemRow + 14;
    label(QStringLiteral("qrlInput"), 0, y, 60, u"전산입력(Input):"_s);
    label(QStringLiteral("qrlInputDate"), 64, y, 60, u"입력일자(Date):"_s);
    label(QStringLiteral("qrlEmployeeSign"), 124, y, width - 124, u"본인서명(Employee Signatuer):"_s);
}

// Prepares the texts that do not depend on the kind of action. recordValues starts from this table
// and adds its own keys.
QHash<QString, QString> TfrmQAP170::commonValues(const data::DataSet &record) const
{
    using namespace personnel;
    const ContractPay pay = ContractPay::of(record);
    const QString won = u"￦"_s;
    QHash<QString, QString> v;
    const QString dutyCode = recordText(record, "EMP_DUTY_CODE");
    // Duty code 09 prints no duty name, leaving only the department on the line.
    v[QStringLiteral("PRT_DUTY")] = dutyCode == QLatin1String("09") ? QString() : recordText(record, "EMP_DUTY_NAME");
    // Everything other than M prints as 2, including an empty or missing value.
    v[QStringLiteral("PRT_SEX")]
        = recordText(record, "EMP_SEX_TYPE") == QLatin1String("M") ? QStringLiteral("1") : QStringLiteral("2");
    v[QStringLiteral("PRT_SOC_ID")] = socIdText(recordText(record, "EMP_SOC_ID"));
    v[QStringLiteral("PRT_MARRY")] = recordText(record, "EMP_MARRY_TYPE");
    v[QStringLiteral("PRT_BASIC")] = won + wonText(pay.basicSalary());
    v[QStringLiteral("PRT_OVERTIME")] = won + wonText(pay.overtime);
    v[QStringLiteral("PRT_SERVICE")] = won + wonText(pay.service);
    v[QStringLiteral("PRT_ADJUST")] = won + wonText(pay.adjustment);
    v[QStringLiteral("PRT_SUPPLEMENT")] = won + wonText(pay.supplement);
    v[QStringLiteral("PRT_MONTHLY")] = won + wonText(pay.monthlyTotal());
    const QString zip = recordText(record, "EMP_ZIP");
    // A six-digit code is split in the middle, 123456 to 123-456; one of another length is left
    // alone. The two address parts are joined with no space between them, so any space wanted
    // there has to be in the data.
    const QString zipText = zip.size() == 6 ? zip.left(3) + u'-' + zip.right(3) : zip;
    v[QStringLiteral("PRT_ADDR")] = zipText + u' ' + recordText(record, "EMP_ADDR1") + recordText(record, "EMP_ADDR2");
    v[QStringLiteral("PRT_ANN_BOX_ENT")] = u"□"_s;
    QString rem = recordText(record, "EMP_REM");
    // The pair is replaced before the single carriage return. In the reverse order each Windows
    // line end would turn into two line breaks.
    rem.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    v[QStringLiteral("EMP_REM")] = rem;
    return v;
}

QHash<QString, QString> TfrmQAP170::recordValues(const data::DataSet &record) const
{
    using namespace personnel;
    QHash<QString, QString> v = commonValues(record);
    const ContractPay pay = ContractPay::of(record);
    const QString won = u"￦"_s;
    const QString date = recordText(record, "EMP_DATE");
    v[QStringLiteral("PRT_EMP_NO")] = recordText(record, "EMP_NO");
    // The personnel department as of the effective date, from the orders (concurrent posts aside).
    const QString dept = GetQueryValues(
        AnnAsOfSQL(recordText(record, "EMP_NO"), date, QStringLiteral("ANN_AFF_DEPT_CODE"), {}, {}, true, false));
    v[QStringLiteral("PRT_DEPT")] = actionDeptLine(dept, date);
    v[QStringLiteral("PRT_ENT_DATE")] = recordText(record, "EMP_ENT_DATE");
    // Any code at all means yes (1); only an empty or missing one gives 2.
    v[QStringLiteral("PRT_RLF")]
        = recordText(record, "EMP_RLF_CODE").isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
    v[QStringLiteral("PRT_OBS")]
        = recordText(record, "EMP_OBS_GRADE_CODE") == QLatin1String("99") ? QStringLiteral("1") : QStringLiteral("2");
    v[QStringLiteral("PRT_CLS_NAME")] = recordText(record, "EMP_CLS2_NAME");
    v[QStringLiteral("PRT_SAL_CLS_NAME")] = recordText(record, "EMP_SAL_CLS2_NAME");
    v[QStringLiteral("PRT_BONUS")] = won + wonText(pay.bonus);
    // The employment status boxes are all printed empty here, whatever the record holds.
    for (int i = 0; i < 4; ++i)
        v[QStringLiteral("PRT_EMP_BOX%1").arg(i)] = u"□"_s;
    const QString kind = recordText(record, "EMP_ANN_CODE");
    // The action code is compared with the box number, so code 2 fills PRT_ANN_BOX2 and leaves the
    // other three open. A code outside 0 to 3 marks none of them.
    for (int i = 0; i < 4; ++i)
        v[QStringLiteral("PRT_ANN_BOX%1").arg(i)] = kind == QString::number(i) ? u"■"_s : u"□"_s;
    // A pay increase shows its From/To under 급여인상, every other kind under 직위변동.
    const bool payIncrease = kind == QLatin1String("2");
    // Only one From/To pair is stored for a record; the other pair has no key.
    v[payIncrease ? QStringLiteral("PRT_PAY_FROM") : QStringLiteral("PRT_TITLE_FROM")] = recordText(record, "EMP_FROM");
    v[payIncrease ? QStringLiteral("PRT_PAY_TO") : QStringLiteral("PRT_TITLE_TO")] = recordText(record, "EMP_TO");
    v[QStringLiteral("PRT_OTH_HEAD")]
        = kind == QLatin1String("1") || kind == QLatin1String("3") ? u"■ 계약기간"_s : u"■ 기    타"_s;
    // The annual pay is always item 1, and the stored remark starts on the next line, taken from
    // the cleaned text in commonValues and not from the raw column.
    v[QStringLiteral("PRT_REM")]
        = u"1. 임    금 : 연봉(￦"_s + wonText(pay.annualPay()) + u')' + u'\n' + v.value(QStringLiteral("EMP_REM"));
    return v;
}
