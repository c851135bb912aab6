/*
 * Finds job applicants or part-time workers for an SMS, and keeps named groups of recipients in a
 * separate SMS database. Button1Click searches the main database, retitles the shared grid to suit
 * the kind of person found and fills it; SpeedButton8Click fills the same grid from the group
 * selected in ListBox1. Ticked rows can then be stored in a group or removed from it. The hidden
 * column 10 links the two halves: it carries the stored number of a group member and is empty for
 * rows that come from a search.
 */
#include "messaging/QMS020.h"

#include "database/procs/messaging/SmsDatabase.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>

using namespace insa;
using namespace insa::widgets;

namespace {

// Titles shown until the first search replaces them. The positions are fixed for the whole screen:
// 1 is the name, 2 the mobile number, 5 the round and 10 the member number, and other methods read
// these columns by number.
const QStringList kStartTitles { QStringLiteral("SMS"), QStringLiteral("성명 (@a)"), QStringLiteral("핸드폰"),
    QStringLiteral("주민등록번호"), QStringLiteral("채용"), QStringLiteral("차수(@b)"), QStringLiteral("근무형태"),
    QStringLiteral("접수번호"), QStringLiteral("집전화"), QStringLiteral("일할날자"), QStringLiteral("NUM"),
    QStringLiteral("예비부서") };

SmsScreenSetup applicantSetup()
{
    SmsScreenSetup s;
    // One width for each entry of kStartTitles, in the same order; the loop below runs over the
    // titles, so a title added without a width would read past the end of this array.
    const int widths[] = { 40, 70, 100, 110, 60, 60, 64, 70, 100, 90, 40, 80 };
    for (int c = 0; c < kStartTitles.size(); ++c)
        s.columns << insa::widgets::MemColumn(kStartTitles[c], widths[c]);
    // NUM is only a key for SpeedButton9Click, so the user does not see it, but it must stay in
    // the grid for its value to be read back.
    s.columns[10].visible = false;
    const QString interview = QStringLiteral("[하린서하산리조트_채용면접안내] ");
    const QString pass = QStringLiteral("[하린서하산리조트_채용안내] ");
    s.kinds = {
        SmsKind(QStringLiteral("긴급공지"), QStringLiteral("Q05"), QStringLiteral("Q05"), QStringLiteral("Q05")),
        SmsKind(QStringLiteral("교육안내문"), QStringLiteral("Q06"), QStringLiteral("Q06"), QStringLiteral("Q06")),
        SmsKind(QStringLiteral("채용관련"), QStringLiteral("Q07"), QStringLiteral("Q07"), QStringLiteral("Q07")),
        SmsKind(QStringLiteral("기타"), QStringLiteral("Q08"), QStringLiteral("Q08"), QStringLiteral("Q08")),
        SmsKind(QStringLiteral("정규직_면접안내"), QStringLiteral("Q07"), QString(), QString(), interview, interview,
            QStringLiteral("B"),
            QStringLiteral("※ 본 메세지는 당사 채용에 응시해주신 분 중 면접 대상자에게 보내는 안내문입니다.")),
        SmsKind(QStringLiteral("정규직_최종합격안내"), QStringLiteral("Q07"), QString(), QString(), pass, pass,
            QStringLiteral("A"),
            QStringLiteral("※ 본 메세지는 당사 채용에 응시해주신 분 중 최종합격자에게 보내는 안내문입니다.")),
        SmsKind(QStringLiteral("정기적_수신동의"), QString(), QString(), QString(), QString(), QString(),
            QStringLiteral("I"), QString(), true),
    };
    s.counterName = QStringLiteral("Label8");
    s.individualCaption = QStringLiteral("개별발송");
    s.nextCaption = QStringLiteral("다음메시지");
    s.useCaption = QStringLiteral("확인");
    s.saveCaption = QStringLiteral("메시지저장");
    s.ownTemplatesOnOpen = false;
    return s;
}

// A resident number shown with its first seven digits only.
QString maskedResident(const QString &number)
{
    // Hyphens go first, so both ways of writing a number give the same result: "990101-1234567"
    // and "9901011234567" become "990101-1******". The six stars are fixed text and do not depend
    // on the length of the input. An empty number stays empty instead of turning into a bare mask.
    QString digits = number;
    digits.remove(u'-');
    if (digits.isEmpty())
        return {};
    return digits.left(6) + u'-' + digits.mid(6, 1) + QStringLiteral("******");
}

// Turns the stored flag into the word shown in the grid. The words match the entries of cb_accept,
// so a row found with a filter shows the same word; an empty flag and N both end up in the last
// case, just as the filter for 미선택 treats them.
QString acceptText(const QString &flag)
{
    if (flag == u"A")
        return QStringLiteral("확정");
    if (flag == u"Y")
        return QStringLiteral("선택");
    if (flag == u"X")
        return QStringLiteral("불가");
    return QStringLiteral("미선택");
}

} // namespace

TfrmQMS020::TfrmQMS020(QWidget *parent)
    : SmsScreen(applicantSetup(), parent)
{
    setObjectName(QStringLiteral("frmQMS020"));
    QGridLayout *grid = addSearchFrame();
    QWidget *search = grid->parentWidget();
    auto label = [&](const QString &text) {
        auto *l = new Label(search);
        l->setText(text);
        return l;
    };
    rbtn_gisu = searchRadio("rbtn_gisu", QStringLiteral("기수별조회"));
    cb_gisu = searchCombo("cb_gisu", 90);
    cb_form = searchCombo("cb_form", 90);
    ed_chasu = new Edit(search);
    ed_chasu->setObjectName(QStringLiteral("ed_chasu"));
    ed_chasu->setMaximumWidth(60);
    cb_accept = searchCombo("cb_accept", 80);
    rbtn_part = searchRadio("rbtn_part", QStringLiteral("파트타임"));
    cb_parttime = searchCombo("cb_parttime", 80);
    rbtn_psn = searchRadio("rbtn_psn", QStringLiteral("개인별"));
    ed_name = new Edit(search);
    ed_name->setObjectName(QStringLiteral("ed_name"));
    ed_name->setMaximumWidth(90);
    Button1 = new Button(search);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("조회"));
    grid->addWidget(rbtn_gisu, 0, 0);
    grid->addWidget(cb_gisu, 0, 1);
    grid->addWidget(label(QStringLiteral("근무형태")), 0, 2);
    grid->addWidget(cb_form, 0, 3);
    grid->addWidget(label(QStringLiteral("차수")), 0, 4);
    grid->addWidget(ed_chasu, 0, 5);
    grid->addWidget(label(QStringLiteral("채용")), 0, 6);
    grid->addWidget(cb_accept, 0, 7);
    grid->addWidget(rbtn_part, 1, 0);
    grid->addWidget(cb_parttime, 1, 1);
    grid->addWidget(rbtn_psn, 1, 2);
    grid->addWidget(ed_name, 1, 3);
    grid->setColumnStretch(8, 1);
    grid->addWidget(Button1, 0, 9, 2, 1);
    // Search by round is the starting mode, and FormCreate preselects the latest round to go with
    // it.
    rbtn_gisu->setChecked(true);

    // Changes only how placeholders writes @b; it has no part in the search.
    ck_season = new CheckBox(this);
    ck_season->setObjectName(QStringLiteral("ck_season"));
    ck_season->setText(QStringLiteral("시즌권발송"));
    auto *hint = new Label(this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setText(QStringLiteral("예) @a @b 안내 → 홍길동님 3차수 안내"));
    auto *season = new QHBoxLayout;
    season->addWidget(ck_season);
    season->addWidget(hint, 1);
    extraLayout()->addLayout(season);

    auto *groups = new QGroupBox(QStringLiteral("그룹목록"), this);
    groups->setObjectName(QStringLiteral("GroupBoxGroups"));
    auto *g = new QGridLayout(groups);
    g->setVerticalSpacing(2);
    ListBox1 = new QListWidget(groups);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Edit3 = new Edit(groups);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new Button(groups);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        return b;
    };
    SpeedButton7 = button("SpeedButton7", QStringLiteral("목차 추가"));
    Button6 = button("Button6", QStringLiteral("목차 삭제"));
    Button7 = button("Button7", QStringLiteral("List 추가"));
    SpeedButton8 = button("SpeedButton8", QStringLiteral("List 보기"));
    SpeedButton9 = button("SpeedButton9", QStringLiteral("List 삭제"));
    auto *nameLabel = new Label(groups);
    nameLabel->setText(QStringLiteral("그룹명"));
    g->setContentsMargins(6, 2, 6, 2);
    g->addWidget(nameLabel, 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(SpeedButton7, 0, 2);
    g->addWidget(Button6, 0, 3);
    g->addWidget(ListBox1, 1, 0, 3, 2);
    g->addWidget(Button7, 1, 2, 1, 2);
    g->addWidget(SpeedButton8, 2, 2, 1, 2);
    g->addWidget(SpeedButton9, 3, 2, 1, 2);
    ListBox1->setMinimumHeight(60);
    extraLayout()->addWidget(groups, 1);

    connect(Button1, &QPushButton::clicked, this, handler(this, &TfrmQMS020::Button1Click));
    connect(SpeedButton7, &QPushButton::clicked, this, handler(this, &TfrmQMS020::SpeedButton7Click));
    connect(Button6, &QPushButton::clicked, this, handler(this, &TfrmQMS020::Button6Click));
    connect(Button7, &QPushButton::clicked, this, handler(this, &TfrmQMS020::Button7Click));
    connect(SpeedButton8, &QPushButton::clicked, this, handler(this, &TfrmQMS020::SpeedButton8Click));
    connect(SpeedButton9, &QPushButton::clicked, this, handler(this, &TfrmQMS020::SpeedButton9Click));
}

void TfrmQMS020::FormCreate()
{
    SmsScreen::FormCreate();
    db::Connection &db = readDb();
    // Refills one combo: the fixed entries come first, then the non-empty values of the first
    // result column. Empty values are skipped because DISTINCT also returns a row for records
    // where the column is not filled in.
    auto fill = [&](ComboBox *combo, const QString &sql, const QStringList &first) {
        combo->clear();
        combo->addItems(first);
        db::Query q(db, sql);
        q.exec();
        while (q.next())
            if (!q.str(0).isEmpty())
                combo->addItem(q.str(0));
    };
    fill(cb_form, QStringLiteral("SELECT DISTINCT WORK_FORM FROM QG910MS ORDER BY WORK_FORM"),
        { QStringLiteral("전체") });
    fill(cb_gisu, QStringLiteral("SELECT DISTINCT CHK_GISU FROM QG910MS ORDER BY CHK_GISU"), {});
    fill(cb_parttime, QStringLiteral("SELECT DISTINCT SUBSTR(WORK_FROM_DATE, 1, 4) AS YEAR FROM QK020MS ORDER BY YEAR"),
        {});
    // No year is preselected, so Button1Click has to allow for an index of -1 here.
    cb_parttime->setCurrentIndex(-1);
    cb_accept->addItems({ QStringLiteral("전체"), QStringLiteral("선택"), QStringLiteral("확정"),
        QStringLiteral("불가"), QStringLiteral("미선택") });
    // The rounds are sorted upwards, so the last entry is the highest one. With no rounds at all
    // this gives -1, which Qt takes as no selection.
    cb_gisu->setCurrentIndex(cb_gisu->count() - 1);
    cb_form->setCurrentIndex(0);
    cb_accept->setCurrentIndex(0);
    // The groups are there when the screen opens; a workstation without the SMS database still
    // searches and sends.
    try {
        // This is the only step here that needs the SMS database. Its error goes to the status
        // line, and the combos filled above stay usable.
        loadGroups();
    } catch (const db::DbError &e) {
        SetStatusMsg(e.message());
    }
}

void TfrmQMS020::setTitles(const QStringList &titles)
{
    // Stops at the shorter of the two lists, so a short title list leaves the remaining columns as
    // they were.
    for (int c = 0; c < titles.size() && c < RealGrid1->columnCount(); ++c)
        RealGrid1->column(c).title = titles[c];
    // The titles were changed in the column objects one by one; handing the whole set back makes
    // the grid take them over.
    RealGrid1->setColumns(RealGrid1->columns());
}

// Builds one FROM and WHERE part and uses it twice, first to count and then to read, so both
// statements see the same conditions. The radio buttons choose between part-time workers,
// applicants by name and applicants by round.
void TfrmQMS020::Button1Click()
{
    db::Connection &db = readDb();
    QString from, columns;
    // Each condition that adds a placeholder also adds its value here, so the list always matches
    // the statement. User input reaches the database only through these binds.
    QList<std::pair<QString, QString>> binds;
    const bool partTime = rbtn_part->isChecked();
    if (partTime) {
        columns = QStringLiteral(
            "P.PART_K_NAME, FN_ZA010MS_04(P.PART_MOBI), FN_ZA010MS_04(P.PART_RESI_NO), %1, P.PART_NO, "
            "FN_ZA010MS_04(P.PART_ADDR1), FN_ZA010MS_04(P.PART_ADDR2), FN_ZA010MS_04(P.PART_TEL), P.PART_AREA")
                      .arg(messaging::sexNameSql(QStringLiteral("P.PART_SEX")));
        // A worker belongs to a year when a work period starts or ends in it: a period from 2022
        // to 2023 is found under both years. EXISTS keeps a worker with several periods to a
        // single row. One bind of pYEAR serves both places.
        from = QStringLiteral(" FROM QK010MS P WHERE EXISTS (SELECT 1 FROM QK020MS W WHERE W.PART_NO = P.PART_NO AND "
                              "(SUBSTR(W.WORK_FROM_DATE, 1, 4) = :pYEAR OR SUBSTR(W.WORK_TO_DATE, 1, 4) = :pYEAR))");
        binds << std::pair { QStringLiteral("pYEAR"),
            cb_parttime->currentIndex() < 0 ? QString() : cb_parttime->currentText() };
    } else {
        // The rows are built further down by position in this list: 3 is the flag passed to
        // acceptText and 9 the spare department. A column added in the middle shifts every index
        // after it.
        columns = QStringLiteral(
            "A.LAB_K_NAME, FN_ZA010MS_04(A.LAB_MOBI), FN_ZA010MS_04(A.RESI_NO), A.ACCEPT_FLAG, A.CNT_NO, A.WORK_FORM, "
            "A.LAB_NO, FN_ZA010MS_04(A.LAB_TEL), A.WORK_DAY_FROM, A.PRE_DEPT");
        if (rbtn_psn->isChecked()) {
            // The typed text is the pattern: "%" and "_" work as wildcards, the value stays bound.
            from = QStringLiteral(" FROM QG910MS A WHERE A.LAB_K_NAME LIKE :pNAME");
            binds << std::pair { QStringLiteral("pNAME"), ed_name->text() };
        } else {
            // The round is always part of this search; work form and acceptance only narrow it
            // when something other than 전체 is chosen.
            from = QStringLiteral(" FROM QG910MS A WHERE A.CHK_GISU = :pGISU");
            binds << std::pair { QStringLiteral("pGISU"), cb_gisu->currentText() };
            if (cb_form->currentText() != u"전체") {
                from += QStringLiteral(" AND A.WORK_FORM = :pFORM");
                binds << std::pair { QStringLiteral("pFORM"), cb_form->currentText() };
            }
            if (ed_chasu->text() != u"전체") {
                from += QStringLiteral(" AND A.CNT_NO = :pCNT_NO");
                binds << std::pair { QStringLiteral("pCNT_NO"), ed_chasu->text() };
            }
            const QString accept = cb_accept->currentText();
            // The flags are constants, so they stand in the text without a bind. 전체 matches none
            // of the branches and adds nothing. 미선택 has to test for NULL separately, because a
            // comparison with 'N' is not true for a NULL flag.
            if (accept == u"확정")
                from += QStringLiteral(" AND A.ACCEPT_FLAG = 'A'");
            else if (accept == u"선택")
                from += QStringLiteral(" AND A.ACCEPT_FLAG = 'Y'");
            else if (accept == u"불가")
                from += QStringLiteral(" AND A.ACCEPT_FLAG = 'X'");
            else if (accept == u"미선택")
                from += QStringLiteral(" AND (A.ACCEPT_FLAG IS NULL OR A.ACCEPT_FLAG = 'N')");
        }
    }
    auto bindAll = [&](db::Query &q) {
        for (const auto &[name, value] : std::as_const(binds))
            q.bind(name, value);
    };
    db::Query count(db, QStringLiteral("SELECT COUNT(*)") + from);
    bindAll(count);
    count.exec();
    const qint64 n = count.next() ? count.int64(0) : 0;
    count.close();
    // The sort order is added only here, since it would mean nothing for the count.
    db::Query q(db,
        QStringLiteral("SELECT ") + columns + from
            + (partTime ? QStringLiteral(" ORDER BY P.PART_NO") : QStringLiteral(" ORDER BY A.LAB_NO")));
    bindAll(q);
    q.exec();
    QList<QStringList> rows;
    // At most the counted number of rows is read, even if records were added between the two
    // statements.
    while (rows.size() < n && q.next()) {
        // Values start at grid column 1. For a part-time worker the two address parts are joined
        // into column 6, and the row ends at column 8. For an applicant the empty string is the
        // tenth value and fills column 10, so the spare department reaches column 11 and the row
        // carries no member number.
        if (partTime)
            rows << QStringList { q.str(0), q.str(1), maskedResident(q.str(2)), q.str(3), q.str(4), q.str(5) + q.str(6),
                q.str(7), q.str(8) };
        else
            rows << QStringList { q.str(0), q.str(1), maskedResident(q.str(2)), acceptText(q.str(3)), q.str(4),
                q.str(5), q.str(6), q.str(7), q.str(8), QString(), q.str(9) };
    }
    if (partTime) {
        QStringList titles;
        // Part-time workers have titles for nine columns only. Starting from the current titles
        // keeps those of columns 9 to 11 as they are.
        for (const auto &column : RealGrid1->columns())
            titles << column.title;
        const QStringList part { QStringLiteral("SMS"), QStringLiteral("성명 (@a)"), QStringLiteral("핸드폰"),
            QStringLiteral("주민등록번호"), QStringLiteral("성별"), QStringLiteral("파트번호"), QStringLiteral("주소"),
            QStringLiteral("파트전화번호"), QStringLiteral("지역") };
        for (int c = 0; c < part.size(); ++c)
            titles[c] = part[c];
        setTitles(titles);
        // Column 6 now holds an address and needs the room; the other branch sets it back to 64
        // for the work form.
        RealGrid1->column(6).width = 250;
    } else {
        QStringList titles { QStringLiteral("SMS"), QStringLiteral("성명 (@a)"), QStringLiteral("핸드폰"),
            QStringLiteral("주민등록번호"), QStringLiteral("채용여부"), QStringLiteral("차수 (@b)"),
            QStringLiteral("근무형태"), QStringLiteral("접수번호"), QStringLiteral("집전화"),
            QStringLiteral("근무가능일자"), QStringLiteral("NUM"), QStringLiteral("예비부서") };
        setTitles(titles);
        RealGrid1->column(6).width = 64;
    }
    // The width was changed after setTitles had already handed the columns over, so they are
    // handed over once more before the rows go in.
    RealGrid1->setColumns(RealGrid1->columns());
    fillGrid(rows);
}

QHash<QChar, QString> TfrmQMS020::placeholders(int row) const
{
    // With the round "3", @b becomes "3차수", or just "3" while ck_season is ticked. The check box
    // is read at each call, so a change takes effect without a new search.
    const QString round = RealGrid1->text(row, 5);
    return { { u'a', RealGrid1->text(row, 1) + QStringLiteral("님") },
        { u'b', ck_season->isChecked() ? round : round + QStringLiteral("차수") } };
}

void TfrmQMS020::loadGroups()
{
    // Clearing also drops the selection, so after a reload selectedGroup returns an empty string
    // until the user picks a group again. If the database fails after this line, the list stays
    // empty.
    ListBox1->clear();
    ListBox1->addItems(messaging::groupNames(smsDb()));
}

QString TfrmQMS020::selectedGroup() const
{
    // Qt can have a current item that is not selected, so both are checked; otherwise a group the
    // user does not see marked could be deleted or filled.
    const QListWidgetItem *item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmQMS020::SpeedButton7Click()
{
    db::Connection &sms = smsDb();
    const QString name = Edit3->text().trimmed();
    try {
        // A false result means the name is taken: nothing was added, so the list is not reloaded
        // and the typed name stays for correction. A database error is reported and still goes on
        // to the reload, which shows what is really stored.
        if (!messaging::addGroup(sms, name, SessionEmpNo)) {
            ShowInfo(QStringLiteral("같은 그룹명이 존재합니다 / 다른 그룹명을 적어주세요!"));
            return;
        }
        ShowInfo(QStringLiteral("그룹명이 추가되었습니다"));
    } catch (const db::DbError &) {
        ShowInfo(QStringLiteral("그룹명 추가중 Error"));
    }
    loadGroups();
}

void TfrmQMS020::Button6Click()
{
    const QString group = selectedGroup();
    if (group.isEmpty())
        return;
    // No is the default button, so pressing Enter by habit does not delete the group.
    if (messageBox(QMessageBox::Information, ApplicationTitle(), group + QStringLiteral(" 그룹을 삭제하시겠습니까?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    db::Connection &sms = smsDb();
    try {
        // False means the group belongs to another user. The employee number of the session is
        // passed along for that check, and the list is left as it is.
        if (!messaging::deleteGroup(sms, group, SessionEmpNo)) {
            messageBox(QMessageBox::Warning, QStringLiteral("삭제불가"),
                QStringLiteral("다른 사용자의 그룹은 삭제할 수 없습니다."));
            return;
        }
        ShowInfo(QStringLiteral("목록이 삭제되었습니다"));
    } catch (const db::DbError &) {
        ShowInfo(QStringLiteral("목록 삭제중 Error "));
    }
    loadGroups();
}

void TfrmQMS020::Button7Click()
{
    const QString group = selectedGroup();
    // Checked before the rows are gathered, because the members need a group to go into.
    if (group.isEmpty()) {
        ShowInfo(QStringLiteral("저장할 그룹을 선택해주세요"));
        return;
    }
    // Only the name and the mobile number of ticked rows are handed over, from columns 1 and 2.
    // Those two columns mean the same after either kind of search, so applicants and part-time
    // workers can both be stored.
    QList<QPair<QString, QString>> members;
    for (int row = 0; row < RealGrid1->rowCount(); ++row)
        if (isTicked(row))
            members << qMakePair(RealGrid1->text(row, 1), RealGrid1->text(row, 2));
    messaging::addGroupMembers(smsDb(), group, SessionEmpNo, members);
    ShowInfo(QStringLiteral("리스트가 저장되었습니다"));
}

void TfrmQMS020::SpeedButton8Click()
{
    // The fields follow the grid order from column 1, so the tenth one, num, lands in the hidden
    // column 10 where SpeedButton9Click looks for it. The number is written as text and turned
    // back into an integer there.
    QList<QStringList> rows;
    for (const messaging::GroupMember &m : messaging::groupMembers(smsDb(), selectedGroup(), SessionEmpNo))
        rows << QStringList { m.name, m.phone, m.resi, m.accept, m.chasu, m.workForm, m.no, m.homePhone, m.workDay,
            QString::number(m.num) };
    fillGrid(rows);
}

void TfrmQMS020::SpeedButton9Click()
{
    if (messageBox(QMessageBox::Information, ApplicationTitle(), QStringLiteral("선택한 List 를 삭제합니다"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Members are deleted by their stored number, not by name or phone, so two entries for the
    // same person can be told apart. A ticked row without a number came from a search and is
    // passed over.
    QList<qint64> nums;
    for (int row = 0; row < RealGrid1->rowCount(); ++row)
        if (isTicked(row) && !RealGrid1->text(row, 10).isEmpty())
            nums << RealGrid1->text(row, 10).toLongLong();
    messaging::deleteGroupMembers(smsDb(), SessionEmpNo, nums);
    ShowInfo(QStringLiteral("리스트가 삭제되었습니다"));
    // Reads the selected group again, so the deleted members leave the grid and their numbers
    // cannot be sent a second time.
    SpeedButton8Click();
}
