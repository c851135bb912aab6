/*
 * Prints pay statements, one A4 page for each row of a data set. The constructor draws the boxes
 * and collects the name of each data label in m_dataLabels, the list that ties layout and data
 * together. Before printing, qrpDefBeforePrint walks the rows given to SetRows, StatementTexts
 * turns each into texts keyed by those names, and the resulting table becomes the report's source.
 * SetRows therefore has to come before printing, and SetTitle too when the rows carry no month and
 * pay name of their own.
 */
#include "payroll/statements/QDP170.h"

#include "database/procs/payroll/Months.h"
#include "framework/lib/CompanyIdentity.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/report/TableReport.h"

#include <QPen>

using namespace insa;
using print::ReportBand;
using report::reportFont;

namespace {

// The statement's boxes, in mm from the band's corner: the content width of A4 portrait.
constexpr double kWidth = 190;
// The blocks start at fixed heights, so this cannot grow freely: the leave block takes three lines
// from 52 and ends at 70, with the items starting at 74. Above about 7.3 the two would overlap.
constexpr double kRow = 6;
// Fits the 277 mm that A4's 297 leave between the margins, while two bands would need 520.
constexpr double kBandHeight = 260;

const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The totals do not count as items: PAY_ALLW_TOT_AMT ends in _AMT but does not start with ALLW_.
bool isSlotField(const QString &name, const QString &side)
{
    return name.startsWith(side) && name.endsWith(QStringLiteral("_AMT"));
}

// Side "ALLW_", slot 3 and part "NAME" give qrlALLW_03_NAME. The constructor names the labels with
// it and StatementTexts fills them with it, so both sides stay in step.
QString slotLabel(const QString &side, int slot, const char *part)
{
    return QStringLiteral("qrl%1%2_%3").arg(side).arg(slot, 2, 10, QLatin1Char('0')).arg(QLatin1String(part));
}

QString titleOf(const QString &month, const QString &payName)
{
    return QStringLiteral("%1 %2 명세서").arg(payroll::shownMonth(month), payName);
}

} // namespace

TfrmQDP170::TfrmQDP170(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQDP170"));
    setWindowTitle(QStringLiteral("급상여 명세서 출력"));
    qrpDef.setTitle(windowTitle());
    qrpDef.setProgramId(QStringLiteral("QDP170"));
    qrpDef.setOrientation(QPageLayout::Portrait);
    qrpDef.setPageSize(QPageSize(QPageSize::A4));
    // 210 mm less 10 on either side gives the 190 of kWidth.
    qrpDef.setMargins(QMarginsF(10, 10, 10, 10));
    // Taller than half the page: one statement a page.
    DetailBand1 = qrpDef.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), kBandHeight);
    ReportBand *band = DetailBand1;

    const QPen line(Qt::black, 0.2);
    const QBrush heading(QColor(225, 225, 225));
    const QBrush total(QColor(240, 240, 240));
    // Counts captions, values and the remark's frame together, which keeps the shape names unique
    // across the band.
    int boxes = 0;
    // A boxed caption.
    auto caption = [&](const QRectF &cell, const QString &text, const QBrush &fill = QBrush(QColor(225, 225, 225))) {
        band->addShape(QStringLiteral("qrsBox%1").arg(++boxes), cell, line, fill);
        band->addLabel(QStringLiteral("qrlCaption%1").arg(boxes), cell.adjusted(1, 0, -1, 0), text, reportFont(8, true),
            Qt::AlignCenter);
    };
    // A boxed value: the field of the same name of the statement table.
    auto value = [&](const QString &name, const QRectF &cell, Qt::Alignment alignment, const QBrush &fill = Qt::NoBrush,
                     bool bold = false) {
        band->addShape(QStringLiteral("qrsBox%1").arg(++boxes), cell, line, fill);
        band->addField(name, cell.adjusted(1, 0, -1, 0), name, reportFont(8.5, bold), alignment);
        // Being in this list makes a label a column of the printed table and lets StatementTexts
        // fill it; a field without an entry here is not printed.
        m_dataLabels << name;
    };

    qrlCompany = band->addLabel(
        QStringLiteral("qrlCompany"), QRectF(0, 0, kWidth / 2, 5), CompanyIdentity::installed().name, reportFont(9));
    band->addField(QStringLiteral("qrlTitle"), QRectF(0, 6, kWidth, 10), QStringLiteral("qrlTitle"),
        reportFont(15, true), Qt::AlignCenter);
    m_dataLabels << QStringLiteral("qrlTitle");

    // The employee.
    struct Column
    {
        const char *field, *caption;
        double width;
    };
    // The widths add up to 190, the whole of kWidth; widening one column means narrowing another.
    const Column person[] = { { "ANN_AFF_DEPT_NAME", "부서", 62 }, { "ANN_POS_NAME", "직위", 30 },
        { "EMP_NO", "사원번호", 33 }, { "EMP_K_NAME", "성명", 33 }, { "PAY_DATE", "지급일", 32 } };
    double x = 0;
    for (const Column &c : person) {
        caption(QRectF(x, 20, c.width, kRow), QString::fromUtf8(c.caption));
        value(QStringLiteral("qrl") + QLatin1String(c.field), QRectF(x, 20 + kRow, c.width, kRow), Qt::AlignCenter);
        x += c.width;
    }

    // Family and attendance counts.
    const Column counts[] = { { "PAY_HMND_MATE_CNT", "배우자", 0 }, { "PAY_HMND_FAM_CNT", "부양가족", 0 },
        { "PAY_HMND_OBS_CNT", "장애인", 0 }, { "PAY_HMND_OLD_CNT", "경로", 0 }, { "WORK_01_CNT", "근무일수", 0 },
        { "WORK_B033_HOUR", "연장근로", 0 }, { "WORK_B022_HOUR", "심야근로", 0 }, { "WORK_C003_HOUR", "적치휴무", 0 } };
    // Eight equal columns of 23.75 mm, which is why the widths in `counts` are 0 and not read. The
    // leave block below uses the same grid.
    const double countWidth = kWidth / 8;
    for (int i = 0; i < 8; ++i) {
        caption(QRectF(countWidth * i, 36, countWidth, kRow), QString::fromUtf8(counts[i].caption));
        value(QStringLiteral("qrl") + QLatin1String(counts[i].field),
            QRectF(countWidth * i, 36 + kRow, countWidth, kRow), kRight);
    }

    // Leave balances in days: the month before's remainder, granted, used and remaining.
    const char *const leaveKinds[] = { "전월잔여", "발생", "사용", "잔여" };
    // The order is tied to the captions: annual and monthly leave alternate, and each pair belongs
    // to one entry of leaveKinds. Entries 4 and 5, for example, stand under the third heading,
    // '사용'.
    const char *const leave[] = { "PREV_R_YEAR_HOLI", "PREV_R_MONT_HOLI", "YEAR_HOLI", "MONT_HOLI", "N_YEAR_HOLI",
        "N_MONT_HOLI", "R_YEAR_HOLI", "R_MONT_HOLI" };
    for (int k = 0; k < 4; ++k)
        caption(QRectF(countWidth * 2 * k, 52, countWidth * 2, kRow), QString::fromUtf8(leaveKinds[k]));
    for (int i = 0; i < 8; ++i) {
        caption(QRectF(countWidth * i, 52 + kRow, countWidth, kRow),
            i % 2 == 0 ? QStringLiteral("연차") : QStringLiteral("월차"));
        value(QStringLiteral("qrl") + QLatin1String(leave[i]), QRectF(countWidth * i, 52 + 2 * kRow, countWidth, kRow),
            kRight);
    }

    // The items: allowances on the left, deductions on the right, one line per item.
    const double nameWidth = 60, amountWidth = kWidth / 2 - nameWidth;
    // From here all heights depend on kSlots. With 20 slots the net pay would start at 210 and the
    // remark box end at 258, just inside the band's 260; a 21st would push it to 264.
    const double itemsTop = 74;
    const struct
    {
        const char *side, *name, *amount, *total, *totalField;
        double left;
    } sides[] = { { "ALLW_", "지급항목", "지급액", "지급총액", "PAY_ALLW_TOT_AMT", 0 },
        { "DEDU_", "공제항목", "공제액", "공제총액", "PAY_DEDU_TOT_AMT", kWidth / 2 } };
    for (const auto &s : sides) {
        caption(QRectF(s.left, itemsTop, nameWidth, kRow), QString::fromUtf8(s.name));
        caption(QRectF(s.left + nameWidth, itemsTop, amountWidth, kRow), QString::fromUtf8(s.amount));
        const QString side = QLatin1String(s.side);
        for (int n = 1; n <= kSlots; ++n) {
            const double top = itemsTop + kRow * n;
            value(slotLabel(side, n, "NAME"), QRectF(s.left, top, nameWidth, kRow), kLeft);
            value(slotLabel(side, n, "AMT"), QRectF(s.left + nameWidth, top, amountWidth, kRow), kRight);
        }
        const double top = itemsTop + kRow * (kSlots + 1);
        caption(QRectF(s.left, top, nameWidth, kRow), QString::fromUtf8(s.total), total);
        value(QStringLiteral("qrl") + QLatin1String(s.totalField), QRectF(s.left + nameWidth, top, amountWidth, kRow),
            kRight, total, true);
    }
    const double netTop = itemsTop + kRow * (kSlots + 2) + 4;
    caption(QRectF(kWidth / 2, netTop, nameWidth, kRow + 1), QStringLiteral("실수령액"), heading);
    value(QStringLiteral("qrlPAY_REAL_AMT"), QRectF(kWidth / 2 + nameWidth, netTop, amountWidth, kRow + 1), kRight,
        Qt::NoBrush, true);

    // The run's remark.
    const double remarkTop = netTop + kRow + 6;
    caption(QRectF(0, remarkTop, kWidth, kRow), QStringLiteral("전달사항"));
    band->addShape(QStringLiteral("qrsBox%1").arg(++boxes), QRectF(0, remarkTop + kRow, kWidth, 30), line, Qt::NoBrush);
    // Left out of m_dataLabels, so StatementTexts does not fill it: the remark is one text for the
    // whole print and not one per row.
    qrrPAY_CONT = band->addLabel(QStringLiteral("qrrPAY_CONT"), QRectF(2, remarkTop + kRow + 1, kWidth - 4, 28),
        QString(), reportFont(8.5), Qt::AlignLeft | Qt::AlignTop);
    qrrPAY_CONT->setWordWrap(true);
    qrpDef.beforePrint = [this] { qrpDefBeforePrint(); };
}

TfrmQDP170::~TfrmQDP170() = default;

void TfrmQDP170::SetRows(const data::DataSet &rows)
{
    // The cloned cursor lets the walk in qrpDefBeforePrint move through the rows without moving
    // the caller's current row.
    cdsDef = rows.cloneCursor();
}

// Only a fallback: StatementTexts uses it when the rows lack PAY_YM or PAY_NAME.
void TfrmQDP170::SetTitle(const QString &month, const QString &payName)
{
    m_title = titleOf(month, payName);
}

// Reads the current row only and does not move the cursor. Plain fields are copied to the label of
// the same name; item amounts are gathered per side first and then given lines by their position
// in the gathered list.
QHash<QString, QString> TfrmQDP170::StatementTexts(const data::DataSet &rows) const
{
    QHash<QString, QString> out;
    const data::Field *month = rows.findField(QStringLiteral("PAY_YM"));
    const data::Field *payName = rows.findField(QStringLiteral("PAY_NAME"));
    out[QStringLiteral("qrlTitle")] = month && payName ? titleOf(month->asString(), payName->asString()) : m_title;
    struct Item
    {
        QString name;
        qint64 amount;
    };
    QList<Item> items[2];
    const QString sides[2] = { QStringLiteral("ALLW_"), QStringLiteral("DEDU_") };
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const data::Field &f = rows.field(i);
        bool slot = false;
        for (int s = 0; s < 2; ++s) {
            if (!isSlotField(f.name(), sides[s]))
                continue;
            slot = true;
            const qint64 amount = f.isNull() || f.asString().trimmed().isEmpty() ? 0 : f.asInteger();
            // The item's name is taken from the field directly before its amount, so the query
            // must select each name immediately ahead of its amount.
            if (amount != 0)
                items[s] << Item { i > 0 ? rows.field(i - 1).asString() : QString(), amount };
        }
        const QString label = QStringLiteral("qrl") + f.name();
        // An amount field such as ALLW_03_AMT would match a label by name, but that line belongs
        // to the third item gathered, which may come from another field.
        if (slot || !m_dataLabels.contains(label))
            continue;
        out[label] = f.isNumeric() ? data::formatNumberText(QStringLiteral("#,###.#"), f.asString()) : f.asString();
    }
    for (int s = 0; s < 2; ++s) {
        QList<Item> &list = items[s];
        if (list.size() > kSlots) {
            qint64 rest = 0;
            for (int k = kSlots - 1; k < list.size(); ++k)
                rest += list.at(k).amount;
            list.resize(kSlots - 1);
            list << Item { QStringLiteral("기타"), rest };
        }
        for (int k = 0; k < list.size(); ++k) {
            out[slotLabel(sides[s], k + 1, "NAME")] = list.at(k).name;
            out[slotLabel(sides[s], k + 1, "AMT")]
                = data::formatNumberText(QStringLiteral("#,##0"), QString::number(list.at(k).amount));
        }
    }
    return out;
}

void TfrmQDP170::qrpDefBeforePrint()
{
    // One row of label texts per statement; every label not filled stays empty.
    QList<QStringList> rows;
    if (cdsDef && cdsDef->isActive() && !cdsDef->isEmpty()) {
        for (cdsDef->first(); !cdsDef->eof(); cdsDef->next()) {
            const QHash<QString, QString> texts = StatementTexts(*cdsDef);
            QStringList row;
            // Follows the order of m_dataLabels, which is also the table's column list. A label
            // without a text adds an empty string, so later columns do not shift.
            for (const QString &label : std::as_const(m_dataLabels))
                row << texts.value(label);
            rows << row;
        }
    }
    // The report is handed only a plain pointer, so the table is kept in a member. Assigning it
    // destroys the table of an earlier print, and setSource must follow at once. With no rows the
    // report gets an empty table.
    m_statements = std::make_unique<print::TableSource>(m_dataLabels, rows);
    qrpDef.setSource(m_statements.get());
}
