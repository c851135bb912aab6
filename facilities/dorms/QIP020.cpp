/*
 * Lays out and feeds the one-page dorm assignment sheet, printed once per stay. The constructor
 * builds a single detail band through buildForm, whose items refer to their data by field name
 * only. setRecords wraps the rows in a Source, which the report steps through; at each step Source
 * asks recordValues for the composed PRT_ texts and falls back to the plain dataset fields. The
 * office telephone and officer are read at that moment, so setOffice has to be called before the
 * report starts walking the records.
 */
#include "facilities/dorms/QIP020.h"

#include "platform/data/DataSet.h"

using namespace insa;
using print::ReportBand;

namespace {

// A field the dataset lacks gives an empty text instead of a failure, so recordValues works with a
// dataset that leaves some columns out.
QString recordText(const data::DataSet &record, const char *field)
{
    const data::Field *f = record.findField(QLatin1String(field));
    return f ? f->asString() : QString();
}

QFont sheetFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Each entry becomes one checklist row of 6 units in buildForm and pushes everything below it
// down. With these 14 entries the office line ends at 253 of the band's 258; a 15th would bring it
// to 259, so the band height or the spacing has to change with the list.
const char *const kFixtures[] = { "TV", "냉장고", "락카", "TV 받침대", "전화기", "장농", "쓰레기통", "빗자루",
    "쓰레받이", "열쇠", "이불", "베게", "요", "요패드" };

} // namespace

// Feeds the report one stay at a time. It owns the dataset but only refers to the form, so it must
// not outlive the form. The composed texts are worked out once per move and kept in m_values,
// since fieldText is asked for many names on the same stay.
class TfrmQIP020::Source : public print::RecordSource
{
public:
    Source(const TfrmQIP020 &form, std::unique_ptr<data::DataSet> records)
        : m_form(form)
        , m_records(std::move(records))
    {
    }

    bool first() override
    {
        // The dataset pointer is used unchecked, so setRecords needs a real dataset; a closed or
        // empty one simply yields no page.
        if (!m_records->isActive() || m_records->isEmpty())
            return false;
        m_records->first();
        m_values = m_form.recordValues(*m_records);
        return true;
    }
    bool next() override
    {
        // The end is tested before moving, so the cursor and m_values stay on the last stay. With
        // three rows, next() succeeds from rows 1 and 2 and returns false on row 3.
        if (m_records->recNo() >= m_records->recordCount())
            return false;
        m_records->next();
        m_values = m_form.recordValues(*m_records);
        return true;
    }
    QString fieldText(const QString &name) const override
    {
        // Composed texts win over a dataset field of the same name. A name found in neither place
        // prints as blank.
        const auto it = m_values.constFind(name);
        if (it != m_values.cend())
            return *it;
        const data::Field *f = m_records->findField(name);
        return f ? f->displayText() : QString();
    }

private:
    const TfrmQIP020 &m_form;
    std::unique_ptr<data::DataSet> m_records;
    QHash<QString, QString> m_values;
};

TfrmQIP020::TfrmQIP020(QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQIP020"), parent)
{
    qrpReport.setTitle(QStringLiteral("직원숙소 입주 배정표"));
    // The sheet carries its own title and is printed once per stay: no title box.
    qrbHeader->setVisible(false);
    buildForm();
}

TfrmQIP020::~TfrmQIP020()
{
    // m_source is destroyed before the base class's report, which holds a bare pointer to it, so
    // the pointer is taken back first. The destructor also has to be defined here, where Source is
    // a complete type.
    qrpReport.setSource(nullptr);
}

void TfrmQIP020::setOffice(const QString &phone, const QString &officer)
{
    m_officePhone = phone;
    m_officer = officer;
}

void TfrmQIP020::setRecords(std::unique_ptr<data::DataSet> records)
{
    // The form keeps ownership of the source and the report only gets a pointer, so the form has
    // to stay alive while the report runs.
    m_source = std::make_unique<Source>(*this, std::move(records));
    qrpReport.setSource(m_source.get());
}

QHash<QString, QString> TfrmQIP020::recordValues(const data::DataSet &record) const
{
    QHash<QString, QString> v;
    // The person's number is printed in brackets for kinds 1 and 2 only; for the other kinds the
    // place after the name stays blank.
    const QString kind = recordText(record, "LODG_PERS_TYPE");
    v.insert(QStringLiteral("PRT_PERS_LABEL"),
        kind == u"1" || kind == u"2" ? u'(' + recordText(record, "LODG_PERS") + u')' : QString());
    // Only the birth date and the sex digit of a resident number are printed.
    const QString soc = recordText(record, "EMP_SOC_ID");
    // The first six characters, a hyphen, the seventh and five asterisks: "abcdefg..." prints as
    // "abcdef-g*****". This relies on a number stored without a separator, and one shorter than
    // seven characters prints nothing.
    v.insert(QStringLiteral("PRT_SOC_ID"),
        soc.size() >= 7 ? soc.left(6) + u'-' + soc.at(6) + QStringLiteral("*****") : QString());
    v.insert(QStringLiteral("PRT_ROOM"),
        recordText(record, "LODG_TOWN_NAME") + u' ' + recordText(record, "LODG_BLD_NO") + QStringLiteral("동"));
    v.insert(QStringLiteral("PRT_ROOM_NO"), recordText(record, "LODG_ROOM_NO") + QStringLiteral("실"));
    const QString manager = recordText(record, "MANAGER_NAME");
    const QString managerPhone = recordText(record, "MANAGER_PHONE");
    v.insert(QStringLiteral("PRT_MANAGER_NAME"), manager);
    // The manager's own number is used only when both name and number are known. A number without
    // a name is passed over for the office telephone, so the sheet always refers to one consistent
    // contact.
    v.insert(QStringLiteral("PRT_MANAGER_PHONE"),
        manager.isEmpty() || managerPhone.isEmpty() ? m_officePhone : managerPhone);
    v.insert(QStringLiteral("PRT_OFFICE"),
        QStringLiteral("숙소담당 : ") + m_officer + QStringLiteral("  (인)   ☎ ") + m_officePhone);
    return v;
}

// Places the items from top to bottom with y as the running position, so a change of height in one
// block moves all the later ones. Item names must stay unique because some items are fetched again
// by name.
void TfrmQIP020::buildForm()
{
    const double width = qrpReport.contentWidth();
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 258);
    ReportBand *b = qrbDetail;
    const QFont normal = sheetFont(10);
    const QFont small = sheetFont(9);
    const QFont heading = sheetFont(11, true);
    const QPen line(Qt::black, 0.3);
    constexpr double row = 8;
    const double half = width / 2;
    const auto label = [&](const QString &name, double x, double y, double w, const QString &text, const QFont &font,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        return b->addLabel(name, QRectF(x, y, w, row), text, font, align);
    };
    // Binds a place on the sheet to a field name; the text is looked up through Source::fieldText
    // when a stay is printed. The font is fixed to the normal one, so fields needing another font
    // or alignment call addField directly.
    const auto value = [&](const QString &name, double x, double y, double w, const QString &field) {
        return b->addField(name, QRectF(x, y, w, row), field, normal);
    };
    const auto box = [&](const QString &name, double x, double y, double w, double h) {
        b->addShape(name, QRectF(x, y, w, h), line, Qt::NoBrush);
    };

    b->addLabel(QStringLiteral("qrlSheetTitle"), QRectF(0, 0, width, 12), QStringLiteral("직원숙소 입주 배정표"),
        sheetFont(18, true), Qt::AlignCenter);

    // The stay and the occupant, two columns of captions and values.
    double y = 18;
    const double top = y;
    // Each entry describes one row with a left and a right half. The name stems form the item
    // names: "Room" gives qrlRoom for the caption and qrdRoom for the value.
    const struct
    {
        const char *name;
        const char *caption;
        const char *field;
        const char *name2;
        const char *caption2;
        const char *field2;
    } lines[] = {
        { "Room", "숙    소:", "PRT_ROOM", "RoomNo", "호    실:", "PRT_ROOM_NO" },
        { "ApplyDate", "신청일자:", "LODG_IN_DATE", "InDate", "배정일자:", "LODG_IN_DATE" },
        { "OutDate", "퇴실일자:", "LODG_OUT_DATE", "CarNum", "차량번호", nullptr },
        { "Dept", "소    속:", "EMP_AFF_DEPT_NAME", "AccDept", "업   장", "ACC_DEPT_NAME" },
        { "Pos", "직   위:", "EMP_POS_NAME", "SocId", "주민번호:", "PRT_SOC_ID" },
        { "Name", "성    명:", "EMP_K_NAME", "PersNo", "사번", "PRT_PERS_LABEL" },
    };
    for (const auto &l : lines) {
        const QString stem = QLatin1String(l.name), stem2 = QLatin1String(l.name2);
        label(QStringLiteral("qrl") + stem, 3, y, 22, QString::fromUtf8(l.caption), normal);
        value(QStringLiteral("qrd") + stem, 26, y, half - 28, QLatin1String(l.field));
        label(QStringLiteral("qrl") + stem2, half + 3, y, 22, QString::fromUtf8(l.caption2), normal);
        // An entry without a second field, such as the car number, prints its caption alone and
        // leaves the space empty.
        if (l.field2)
            value(QStringLiteral("qrd") + stem2, half + 26, y, half - 28, QLatin1String(l.field2));
        b->addShape(QStringLiteral("qrsLine") + stem, QRectF(0, y + row, width, 0), line, Qt::NoBrush);
        y += row;
    }
    // The accounting department is captioned "(회계부서)" under "업 장"; the number after the name.
    b->item(QStringLiteral("qrlAccDept"))->setText(QStringLiteral("업   장(회계부서)"));
    // These positions count back from the y left by the loop. It ends at 18 + 6 * 8 = 66, so y - 3
    // * row is 42, the department row, and y - row is 58, the name row. Adding or moving entries
    // in the table above means adjusting these offsets.
    b->item(QStringLiteral("qrlAccDept"))->setRect(QRectF(half + 3, y - 3 * row, 32, row));
    b->item(QStringLiteral("qrdAccDept"))->setRect(QRectF(half + 36, y - 3 * row, half - 38, row));
    b->item(QStringLiteral("qrlPersNo"))->setVisible(false);
    // With its caption hidden, the number takes the whole right half of the name row.
    b->item(QStringLiteral("qrdPersNo"))->setRect(QRectF(half + 3, y - row, half - 5, row));
    label(QStringLiteral("qrlAddr"), 3, y, 22, QStringLiteral("현 주 소:"), normal);
    value(QStringLiteral("qrdAddr"), 26, y, width - 28, QStringLiteral("EMP_ADDR"));
    b->addShape(QStringLiteral("qrsLineAddr"), QRectF(0, y + row, width, 0), line, Qt::NoBrush);
    y += row;
    label(QStringLiteral("qrlMobil"), 3, y, 22, QStringLiteral("연 락 처:"), normal);
    value(QStringLiteral("qrdMobil"), 26, y, half - 28, QStringLiteral("EMP_MOBIL_NO"));
    y += row;
    // Drawn only now because the frame's height is known once all rows are placed: from 18 to 82.
    box(QStringLiteral("qrsStay"), 0, top, width, y - top);
    // The middle line stops after the six two-column rows, as the address below runs across the
    // full width.
    b->addShape(QStringLiteral("qrsStayMiddle"), QRectF(half, top, 0, 6 * row), line, Qt::NoBrush);

    // The village's manager.
    y += 3;
    label(QStringLiteral("qrlManager"), 3, y, 24, QStringLiteral("숙소관리인"), heading);
    value(QStringLiteral("qrdManagerName"), 28, y, 30, QStringLiteral("PRT_MANAGER_NAME"));
    value(QStringLiteral("qrdManagerPhone"), 60, y, 40, QStringLiteral("PRT_MANAGER_PHONE"));
    label(QStringLiteral("qrlTownAddr"), 102, y, 16, QStringLiteral("(주 소)"), normal);
    b->addField(QStringLiteral("qrdTownAddr"), QRectF(118, y, width - 118, row), QStringLiteral("TOWN_ADDRESS"), small);
    y += row + 4;

    // The fixtures checklist.
    label(
        QStringLiteral("qrlFixtures"), 0, y, width, QStringLiteral("숙소 내 집기비품 목록"), heading, Qt::AlignCenter);
    y += row;
    const double itemW = 34;
    // The width left beside the item column is shared by six columns, three for moving in and
    // three for moving out. A content width of 190 would give (190 - 34) / 6 = 26 each.
    const double partW = (width - itemW) / 6;
    const double tableTop = y;
    constexpr double fixRow = 6;
    b->addLabel(QStringLiteral("qrlFixItem"), QRectF(0, y, itemW, 2 * fixRow), QStringLiteral("품  목"), small,
        Qt::AlignCenter);
    const char *const parts[] = { "수량", "입주자 확인", "관리인 확인" };
    for (int side = 0; side < 2; ++side) {
        const double x0 = itemW + side * 3 * partW;
        b->addLabel(QStringLiteral("qrlFixSide%1").arg(side), QRectF(x0, y, 3 * partW, fixRow),
            side == 0 ? QStringLiteral("입  주 시") : QStringLiteral("퇴  실 시"), small, Qt::AlignCenter);
        for (int p = 0; p < 3; ++p)
            b->addLabel(QStringLiteral("qrlFixPart%1%2").arg(side).arg(p),
                QRectF(x0 + p * partW, y + fixRow, partW, fixRow), QString::fromUtf8(parts[p]), small, Qt::AlignCenter);
    }
    y += 2 * fixRow;
    int n = 0;
    for (const char *fixture : kFixtures) {
        b->addLabel(
            QStringLiteral("qrlFix%1").arg(n++), QRectF(2, y, itemW - 2, fixRow), QString::fromUtf8(fixture), small);
        // The line is drawn at the top of the row, so the first one closes the table head and the
        // last row is closed by the outer frame. As n has already been raised, the label qrlFix0
        // goes with the line qrsFixLine1.
        b->addShape(QStringLiteral("qrsFixLine%1").arg(n), QRectF(0, y, width, 0), line, Qt::NoBrush);
        y += fixRow;
    }
    // Starts right of the item column, whose caption spans both head rows.
    b->addShape(QStringLiteral("qrsFixHead"), QRectF(itemW, tableTop + fixRow, width - itemW, 0), line, Qt::NoBrush);
    for (int c = 0; c <= 6; ++c) {
        // Only the lines left of the moving-in and moving-out groups run through the whole head.
        // The others start below the group captions so as not to cut through them.
        const bool full = c == 0 || c == 3;
        const double x = itemW + c * partW;
        b->addShape(QStringLiteral("qrsFixCol%1").arg(c),
            QRectF(x, full ? tableTop : tableTop + fixRow, 0, y - (full ? tableTop : tableTop + fixRow)), line,
            Qt::NoBrush);
    }
    box(QStringLiteral("qrsFixtures"), 0, tableTop, width, y - tableTop);

    // Notes.
    y += 4;
    const char *const notes[]
        = { "※ 입실시 숙소관리인에게 배정표 제출", "   숙소관리인 및 입주자는 입실 시 집기비품 확인",
              "   퇴실 시 배정표에 집기비품 손·망실 확인 후 숙소담당자에게 제출" };
    // The counter restarts, so the loop creates qrlNote0 to qrlNote2 and the separate label below
    // continues with qrlNote3. Another entry in the array would collide with that name.
    n = 0;
    for (const char *note : notes) {
        label(QStringLiteral("qrlNote%1").arg(n++), 0, y, width, QString::fromUtf8(note), small);
        y += 6;
    }
    label(QStringLiteral("qrlNote3"), 0, y, width,
        QStringLiteral("   퇴실 시 배정표 미반납 또는 집기비품 손·망실분은 ") + QStringLiteral("급여공제")
            + QStringLiteral("함"),
        small);
    y += row + 4;

    // Signatures.
    label(QStringLiteral("qrlApplicant"), 0, y, 22, QStringLiteral("신 청 자:"), normal);
    value(QStringLiteral("qrdApplicant"), 23, y, 40, QStringLiteral("EMP_K_NAME"));
    label(QStringLiteral("qrlApplicantSign"), 64, y, 12, QStringLiteral("(인)"), normal);
    label(QStringLiteral("qrlManagerSign"), half, y, 24, QStringLiteral("숙소관리인:"), normal);
    // Uses the same composed name as the manager line above, so a village without a manager leaves
    // this place blank for writing.
    value(QStringLiteral("qrdManagerSign"), half + 25, y, 40, QStringLiteral("PRT_MANAGER_NAME"));
    label(QStringLiteral("qrlManagerSign2"), half + 66, y, 12, QStringLiteral("(인)"), normal);
    y += row + 2;
    b->addField(QStringLiteral("qrdOffice"), QRectF(0, y, width, row), QStringLiteral("PRT_OFFICE"), normal,
        Qt::AlignRight | Qt::AlignVCenter);
}
