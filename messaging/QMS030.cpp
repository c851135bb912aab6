/*
 * Turns a choice of part, user or all senders, together with a period, into one statistics request
 * and shows the answer as counters, a cost and a message list. The constructor builds and connects
 * the widgets, and FormCreate then fills the dates and part lists from the read database. Both
 * part lists write their code into the one hidden ed_partcode, where the part and user searches
 * pick it up. The three search buttons differ only in the scope they fill in; search() adds the
 * period, price and viewer, runs the query and passes the result to show(). The Excel export works
 * on whatever the grid holds at that moment.
 */
#include "messaging/QMS030.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/ExcelExport.h"
#include "framework/lib/InfoValues.h"
#include "messaging/SmsScreen.h"
#include "platform/data/Format.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Handlers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;
using messaging::make;
using messaging::SmsSearch;

namespace {

const QString kProgramId = QStringLiteral("QMS030");
// Groups digits by thousands, so 1234567 reads 1,234,567.
const QString kCounterFormat = QStringLiteral("#,###,###");

// Shared by the four counters and the cost, so they are all formatted alike. The value goes
// through a double, which holds whole numbers exactly up to 2^53, far above any message count.
QString counterText(qint64 value)
{
    return data::formatNumber(kCounterFormat, double(value));
}

// Parses the server's date text, which must be in the form 2024-03-05; any other form gives an
// invalid QDate rather than an error. The server's date is used so that a wrong clock on the
// user's machine does not shift the period.
QDate serverToday()
{
    return QDate::fromString(SmsScreen::readDb().serverDate(), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Builds and connects the widgets without reading the database. Dates, part lists and the user's
// name are filled in by FormCreate, so the form is not ready for a search before that has run.
TfrmQMS030::TfrmQMS030(QWidget *parent)
    : TfrmZZI000(parent)
{
    setObjectName(QStringLiteral("frmQMS030"));
    setWindowTitle(QStringLiteral("SMS 전송 통계"));
    auto *main = new QVBoxLayout(panMain);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);

    lblTitle = make<Label>(panMain, QStringLiteral("lblTitle"), QStringLiteral("SMS 문자 전송 통계"));
    // This copy of the title font, bold and a fifth larger, is used again below for Label5.
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblTitle->setFont(bold);
    main->addWidget(lblTitle);

    // The service and the period.
    auto *top = new QHBoxLayout;
    main->addLayout(top);
    auto *service = new QGroupBox(QStringLiteral("SMS 서비스"), panMain);
    service->setObjectName(QStringLiteral("GroupBox1"));
    auto *serviceLayout = new QHBoxLayout(service);
    // Radio buttons exclude each other only among children of the same parent. The service button
    // therefore has its own group box, and checking a period does not uncheck it.
    rbtn_sms = make<QRadioButton>(service, QStringLiteral("rbtn_sms"), QStringLiteral("문자 전송 결과"));
    rbtn_sms->setChecked(true);
    serviceLayout->addWidget(rbtn_sms);
    top->addWidget(service);
    auto *period = new QGroupBox(QStringLiteral("검색기간 설정"), panMain);
    period->setObjectName(QStringLiteral("GroupBox2"));
    auto *periodLayout = new QHBoxLayout(period);
    rbtn_today = make<QRadioButton>(period, QStringLiteral("rbtn_today"), QStringLiteral("당일 검색"));
    rbtn_1month = make<QRadioButton>(period, QStringLiteral("rbtn_1month"), QStringLiteral("1 개월 전"));
    rbtn_3month = make<QRadioButton>(period, QStringLiteral("rbtn_3month"), QStringLiteral("3 개월 전"));
    rbtn_6month = make<QRadioButton>(period, QStringLiteral("rbtn_6month"), QStringLiteral("6 개월 전"));
    rbtn_between = make<QRadioButton>(period, QStringLiteral("rbtn_between"), QStringLiteral("사용기간 검색"));
    dtp_from = make<DatePicker>(period, QStringLiteral("dtp_from"));
    dtp_to = make<DatePicker>(period, QStringLiteral("dtp_to"));
    // The width is measured from a sample date in the current font, plus 40 pixels for the rest of
    // the picker, so the date is not cut off when the font changes.
    for (DatePicker *picker : { dtp_from, dtp_to })
        picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 40);
    for (QRadioButton *r : { rbtn_today, rbtn_1month, rbtn_3month, rbtn_6month, rbtn_between })
        periodLayout->addWidget(r);
    periodLayout->addWidget(dtp_from);
    periodLayout->addWidget(make<Label>(period, QStringLiteral("lblTilde"), QStringLiteral("~")));
    periodLayout->addWidget(dtp_to);
    periodLayout->addStretch(1);
    // The free period is the starting choice, so window() returns Between with the two pickers
    // until another button is checked.
    rbtn_between->setChecked(true);
    top->addWidget(period, 1);

    // The three searches.
    auto *searches = new QHBoxLayout;
    main->addLayout(searches);
    auto *partBox = new QGroupBox(QStringLiteral("파트별 집계"), panMain);
    partBox->setObjectName(QStringLiteral("GroupBox3"));
    auto *partLayout = new QHBoxLayout(partBox);
    partLayout->addWidget(make<Label>(partBox, QStringLiteral("Label1"), QStringLiteral("파트선택")));
    cb_partlist = make<ComboBox>(partBox, QStringLiteral("cb_partlist"));
    cb_partlist->setMinimumWidth(130);
    partLayout->addWidget(cb_partlist, 1);
    Button1 = make<Button>(partBox, QStringLiteral("Button1"), QStringLiteral("검색"));
    partLayout->addWidget(Button1);
    searches->addWidget(partBox, 2);
    auto *userBox = new QGroupBox(QStringLiteral("개인별 집계"), panMain);
    userBox->setObjectName(QStringLiteral("GroupBox4"));
    auto *userLayout = new QHBoxLayout(userBox);
    cb_partlist2 = make<ComboBox>(userBox, QStringLiteral("cb_partlist2"));
    cb_partlist2->setMinimumWidth(130);
    userLayout->addWidget(cb_partlist2, 1);
    cb_userid = make<ComboBox>(userBox, QStringLiteral("cb_userid"));
    cb_userid->setMinimumWidth(90);
    userLayout->addWidget(cb_userid);
    userLayout->addWidget(make<Label>(userBox, QStringLiteral("Label2"), QStringLiteral("사용자이름")));
    ed_username = make<Edit>(userBox, QStringLiteral("ed_username"));
    ed_username->setReadOnly(true);
    ed_username->setMinimumWidth(70);
    userLayout->addWidget(ed_username);
    Button3 = make<Button>(userBox, QStringLiteral("Button3"), QStringLiteral("검색"));
    userLayout->addWidget(Button3);
    searches->addWidget(userBox, 3);
    Button6 = make<Button>(panMain, QStringLiteral("Button6"), QStringLiteral("전체 직원별 사용량"));
    searches->addWidget(Button6);
    // Never shown: it carries the part code from the list handlers to Button1Click and
    // Button3Click. It is in no layout, so it takes up no room.
    ed_partcode = make<Edit>(panMain, QStringLiteral("ed_partcode"));
    ed_partcode->setVisible(false);

    // The counters and the cost.
    auto *countersBox = new QGroupBox(panMain);
    countersBox->setObjectName(QStringLiteral("GroupBox5"));
    auto *counters = new QGridLayout(countersBox);
    Label5 = make<Label>(countersBox, QStringLiteral("Label5"), QStringLiteral("부서이름"));
    Label5->setFont(bold);
    Label5->setMinimumWidth(140);
    counters->addWidget(Label5, 0, 0, 2, 1);
    // Puts a caption in row 0 and a read-only, right-aligned edit below it in row 1 of the same
    // column, and returns the edit for the caller to keep. The caption's object name is the edit's
    // with "lbl_" in front, for example lbl_ed_revcnt. It captures by reference, so it may be used
    // only inside this constructor.
    auto counter = [&](const QString &name, const QString &caption, int column) {
        counters->addWidget(
            make<Label>(countersBox, QStringLiteral("lbl_") + name, caption), 0, column, Qt::AlignHCenter);
        auto *e = make<Edit>(countersBox, name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(80);
        counters->addWidget(e, 1, column);
        return e;
    };
    ed_delaycnt = counter(QStringLiteral("ed_delaycnt"), QStringLiteral("대기중"), 1);
    ed_waitcnt = counter(QStringLiteral("ed_waitcnt"), QStringLiteral("수신 대기"), 2);
    ed_revcnt = counter(QStringLiteral("ed_revcnt"), QStringLiteral("수신 완료"), 3);
    ed_totalcnt = counter(QStringLiteral("ed_totalcnt"), QStringLiteral("총 건수"), 4);
    counters->addWidget(make<Label>(countersBox, QStringLiteral("lbl_sum"), QStringLiteral("총액수")), 1, 5);
    ed_sumsms = make<Edit>(countersBox, QStringLiteral("ed_sumsms"));
    ed_sumsms->setReadOnly(true);
    ed_sumsms->setAlignment(Qt::AlignRight);
    ed_sumsms->setMinimumWidth(100);
    counters->addWidget(ed_sumsms, 1, 6);
    counters->addWidget(make<Label>(countersBox, QStringLiteral("lbl_won"), QStringLiteral("원")), 1, 7);
    // The empty column 8 takes the spare width, which keeps the cost beside the counters and
    // pushes the Excel button in column 9 to the right edge.
    counters->setColumnStretch(8, 1);
    bbtExcel = make<Button>(countersBox, QStringLiteral("bbtExcel"), QStringLiteral("Excel로 저장"));
    counters->addWidget(bbtExcel, 1, 9);
    main->addWidget(countersBox);

    // Nine columns, filled by position in show(). A column added, removed or moved here needs the
    // same change in the cell list there. The first has no title and holds the row number.
    StringGrid1 = make<MemGrid>(panMain, QStringLiteral("StringGrid1"));
    StringGrid1->setColumns({ { QString(), 40 }, { QStringLiteral("사번"), 70 }, { QStringLiteral("성명"), 70 },
        { QStringLiteral("파트명"), 110 }, { QStringLiteral("직책"), 60 }, { QStringLiteral("받는사람"), 80 },
        { QStringLiteral("수신번호"), 100 }, { QStringLiteral("보낸시간"), 140 },
        { QStringLiteral("전송결과"), 150 } });
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    main->addWidget(StringGrid1, 1);

    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex or
    // clear. Filling the lists in code therefore runs none of these three handlers.
    connect(cb_partlist, &QComboBox::activated, this, handler(this, &TfrmQMS030::cb_partlistSelect));
    connect(cb_partlist2, &QComboBox::activated, this, handler(this, &TfrmQMS030::cb_partlist2Select));
    connect(cb_userid, &QComboBox::activated, this, handler(this, &TfrmQMS030::cb_useridSelect));
    connect(Button1, &QPushButton::clicked, this, handler(this, &TfrmQMS030::Button1Click));
    connect(Button3, &QPushButton::clicked, this, handler(this, &TfrmQMS030::Button3Click));
    connect(Button6, &QPushButton::clicked, this, handler(this, &TfrmQMS030::Button6Click));
    connect(bbtExcel, &QPushButton::clicked, this, handler(this, &TfrmQMS030::bbtExcelClick));
}

// Prepares the form for use, after the base class has done its own part. It is meant to run once
// for each form, because the signed-in user is appended to the title already there.
void TfrmQMS030::FormCreate()
{
    TfrmZZI000::FormCreate();
    LoadEmpInfo();
    db::Connection &db = SmsScreen::readDb();
    // One reading of the server's date serves both pickers and the part list, so they agree even
    // if midnight passes meanwhile.
    const QString today = db.serverDate();
    dtp_from->setDateText(today);
    dtp_to->setDateText(today);
    cb_partlist->clear();
    cb_partlist2->clear();
    cb_userid->clear();
    // Both lists get the same parts in the same order, those current on the server's date.
    for (const messaging::SmsPart &part : messaging::currentParts(db, today)) {
        cb_partlist->addItem(part.name, part.code);
        cb_partlist2->addItem(part.name, part.code);
    }
    // The first part is shown; only choosing one sets the part code.
    cb_partlist->setCurrentIndex(cb_partlist->count() > 0 ? 0 : -1);
    cb_partlist2->setCurrentIndex(cb_partlist2->count() > 0 ? 0 : -1);
    m_userText = SessionEmpNo + QStringLiteral(" / ") + messaging::userName(db, SessionEmpNo);
    lblTitle->setText(lblTitle->text() + QStringLiteral("    ") + m_userText);
}

// Looks the code up by the part's name as of today and stores it for the searches. The user list
// is emptied because its entries were loaded for a part chosen in the other list.
void TfrmQMS030::cb_partlistSelect()
{
    db::Connection &db = SmsScreen::readDb();
    ed_partcode->setText(messaging::partCode(db, cb_partlist->currentText(), db.serverDate()));
    cb_userid->clear();
}

// Like cb_partlistSelect, but also loads the part's employees. The code has to be stored first,
// since partEmployees is called with the text of ed_partcode.
void TfrmQMS030::cb_partlist2Select()
{
    db::Connection &db = SmsScreen::readDb();
    const QString today = db.serverDate();
    ed_partcode->setText(messaging::partCode(db, cb_partlist2->currentText(), today));
    cb_userid->clear();
    cb_userid->addItems(messaging::partEmployees(db, ed_partcode->text(), today));
    // Index -1 means no selection, which is what a part without employees gets; Button3Click then
    // sends an empty employee number.
    cb_userid->setCurrentIndex(cb_userid->count() > 0 ? 0 : -1);
}

// The entries of cb_userid are employee numbers, so the chosen text can be passed to userName as
// it is.
void TfrmQMS030::cb_useridSelect()
{
    ed_username->setText(messaging::userName(SmsScreen::readDb(), cb_userid->currentText()));
}

messaging::SmsWindow TfrmQMS030::window() const
{
    // Between is the fallback, so rbtn_between needs no test of its own and the result is defined
    // even if no button is checked.
    messaging::SmsPeriod period = messaging::SmsPeriod::Between;
    if (rbtn_today->isChecked())
        period = messaging::SmsPeriod::Today;
    else if (rbtn_1month->isChecked())
        period = messaging::SmsPeriod::OneMonth;
    else if (rbtn_3month->isChecked())
        period = messaging::SmsPeriod::ThreeMonths;
    else if (rbtn_6month->isChecked())
        period = messaging::SmsPeriod::SixMonths;
    // The picker dates are passed for each kind of period, along with the server's date from which
    // the preset periods can be counted.
    return messaging::smsWindow(period, serverToday(), dtp_from->date(), dtp_to->date());
}

// Completes and runs a request. Callers set scope, part code and employee number; window, today,
// viewer and price are set here and overwrite whatever a caller put there. The request is taken by
// value, so the caller's copy stays unchanged.
void TfrmQMS030::search(SmsSearch request, const QString &partName)
{
    db::Connection &db = SmsScreen::readDb();
    request.window = window();
    request.today = db.serverDate();
    // Recipients' names and numbers: every sender's for HR users, the user's own for others.
    if (!HasDeptRight(RightAffiliation, QString()))
        request.viewer = SessionEmpNo;
    // The price of one message comes from the information value M3, with the built-in price handed
    // over as default. Text that is not a whole number becomes 0 in toInt().
    request.price = lib::infoValue(db, QStringLiteral("M3"), QString::number(messaging::kSmsPriceDefault)).toInt();
    const messaging::SmsStatistics statistics = messaging::smsStatistics(db, SmsScreen::smsDb(), request);
    // Only a null name leaves Label5 alone; an empty but non-null one would blank it. Button6Click
    // passes a null name because its search belongs to no single part.
    if (!partName.isNull())
        Label5->setText(partName);
    show(statistics);
}

// Replaces the counters, cost and list with one result. Within this class the name hides
// QWidget::show(), so displaying the form itself needs a base class pointer or a qualified call.
void TfrmQMS030::show(const messaging::SmsStatistics &statistics)
{
    // The edit names do not match the fields they show: ed_delaycnt takes waiting, ed_waitcnt
    // takes sent and ed_revcnt takes done. The captions follow the fields.
    ed_delaycnt->setText(counterText(statistics.counts.waiting));
    ed_waitcnt->setText(counterText(statistics.counts.sent));
    ed_revcnt->setText(counterText(statistics.counts.done));
    ed_totalcnt->setText(counterText(statistics.counts.total));
    ed_sumsms->setText(counterText(statistics.counts.cost));
    // Setting the row count first drops surplus rows of an earlier result; with no messages the
    // list ends up with no rows.
    StringGrid1->setRowCount(int(statistics.messages.size()));
    for (int r = 0; r < statistics.messages.size(); ++r) {
        const messaging::SmsMessage &m = statistics.messages[r];
        // The order must be that of the columns set in the constructor. Row numbers start at 1, so
        // three messages in rows 0 to 2 are numbered 1 to 3.
        const QStringList cells { QString::number(r + 1), m.sender, m.senderName, m.partName, m.dutyName,
            m.recipientName, m.recipientPhone, m.sendTime, m.result };
        for (int c = 0; c < cells.size(); ++c)
            StringGrid1->setText(r, c, cells[c]);
    }
}

void TfrmQMS030::Button1Click()
{
    SmsSearch request;
    request.scope = SmsSearch::Scope::Part;
    request.partCode = ed_partcode->text();
    search(request, cb_partlist->currentText());
}

// Narrows the search to one employee: the number comes from cb_userid, the part code from
// ed_partcode, and the name shown beside the counters from cb_partlist2.
void TfrmQMS030::Button3Click()
{
    SmsSearch request;
    request.scope = SmsSearch::Scope::User;
    request.partCode = ed_partcode->text();
    request.empNo = cb_userid->currentText();
    search(request, cb_partlist2->currentText());
}

// Sends a default-constructed request, so the scope is the default of SmsSearch. Changing that
// default would change what this button counts.
void TfrmQMS030::Button6Click()
{
    search(SmsSearch {}, QString());
}

void TfrmQMS030::bbtExcelClick()
{
    excel::ExportForm form;
    form.owner = this;
    form.caption = windowTitle();
    form.programId = kProgramId;
    // Passes the export's progress texts to this form's status line. The callback holds a plain
    // pointer to the form, so it must not be called once the form is gone.
    form.showStatus = [this](const QString &text) { SetStatusMsg(text); };
    excel::exportToXls(form, StringGrid1, kProgramId);
}
