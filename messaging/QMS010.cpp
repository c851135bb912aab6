/*
 * Finds employees for an SMS and puts them in the grid inherited from SmsScreen. The setup given
 * to the base constructor fixes the grid columns, and their order ties the rest together:
 * Button1Click builds its rows in that order, and placeholders reads them back by column number
 * for the message text. FormCreate fills the three combo boxes; picking an entry copies its code
 * into a hidden edit, and the search reads that edit, not the combo. The checked radio button
 * decides which condition, if any, joins the employee query.
 */
#include "messaging/QMS010.h"

#include "database/procs/common/BirthSql.h"
#include "database/procs/messaging/SmsText.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using namespace insa::widgets;

namespace {

const QString kFooter = QStringLiteral("※본 메세지는 당사 임직원 전용 안내문입니다.");

SmsScreenSetup employeeSetup()
{
    SmsScreenSetup s;
    // Column 0 is the SMS mark and is not part of a result row, so the first value of a row lands
    // in column 1. placeholders relies on these positions as fixed numbers (5 duty, 8 part, 9
    // birth date, 11 wedding day, 12 home phone); a column moved or inserted here has to move
    // there and in the SELECT list of Button1Click too.
    s.columns = { { QStringLiteral("SMS"), 40 }, { QStringLiteral("성명 (@a)"), 70 },
        { QStringLiteral("핸드폰(@h)"), 100 }, { QStringLiteral("사원번호(@n)"), 80 }, { QStringLiteral("성별"), 40 },
        { QStringLiteral("직책 (@c)"), 70 }, { QStringLiteral("직위"), 60 }, { QStringLiteral("직급"), 60 },
        { QStringLiteral("파트(@p)"), 100 }, { QStringLiteral("생년월일 (@b)"), 90 }, { QStringLiteral("양/음"), 45 },
        { QStringLiteral("결혼기념일 (@k)"), 100 }, { QStringLiteral("집전화(@t)"), 100 } };
    s.kinds = {
        SmsKind(QStringLiteral("긴급공지"), QStringLiteral("Q01"), QStringLiteral("Q01"), QStringLiteral("Q01")),
        SmsKind(QStringLiteral("부고"), QStringLiteral("Q02"), QStringLiteral("Q02"), QStringLiteral("Q02"),
            QStringLiteral("[부고 안내]"), QStringLiteral("[부고 안내]"), QStringLiteral("K"), kFooter),
        SmsKind(QStringLiteral("생일"), QStringLiteral("Q03"), QStringLiteral("Q03"), QStringLiteral("Q03")),
        SmsKind(QStringLiteral("결혼기념일"), QStringLiteral("Q04"), QStringLiteral("Q04"), QStringLiteral("Q04")),
        SmsKind(QStringLiteral("경조사")),
        SmsKind(QStringLiteral("기타"), QStringLiteral("Q01"), QString(), QString(),
            QStringLiteral("[하린서하산리조트]"), QString(), QStringLiteral("E"), kFooter),
    };
    s.counterName = QStringLiteral("Label6");
    s.individualCaption = QStringLiteral("개별 추가/삭제");
    s.nextCaption = QStringLiteral("다음메시지 이동");
    s.useCaption = QStringLiteral("사용");
    s.saveCaption = QStringLiteral("메시지 저장");
    s.ownTemplatesOnOpen = true;
    return s;
}

// The current chart's departments: the version of QA170MS in force (no END_DATE).
const char *const kCurrentChart = "SELECT H.AFF_DEPT_CODE FROM QA170DT H JOIN QA170MS V ON V.BGN_DATE = H.BGN_DATE "
                                  "WHERE V.BGN_DATE <= :pTODAY AND V.END_DATE IS NULL";

// The caller binds the query first; this runs it. Result column 0 becomes the item data (the code)
// and column 1 the visible text, so a query passed in must select the code before the name.
void fillCombo(ComboBox *combo, db::Query &q)
{
    combo->clear();
    q.exec();
    while (q.next())
        combo->addItem(q.str(1), q.str(0));
    // Qt selects the first item added to an empty combo box. Undoing that keeps the combo from
    // showing a choice whose code was never copied to the hidden edit.
    combo->setCurrentIndex(-1);
}

} // namespace

TfrmQMS010::TfrmQMS010(QWidget *parent)
    : SmsScreen(employeeSetup(), parent)
{
    setObjectName(QStringLiteral("frmQMS010"));
    QGridLayout *grid = addSearchFrame();
    QWidget *search = grid->parentWidget();
    // Makes an edit that stays invisible and only stores the code of the entry picked in the
    // matching combo.
    auto hidden = [&](const char *name) {
        auto *e = new Edit(search);
        e->setObjectName(QLatin1String(name));
        e->setVisible(false);
        return e;
    };
    rbtn_emptotal = searchRadio("rbtn_emptotal", QStringLiteral("전체"));
    rbtn_team = searchRadio("rbtn_team", QStringLiteral("팀별"));
    cb_team = searchCombo("cb_team", 120);
    rbtn_part = searchRadio("rbtn_part", QStringLiteral("파트별"));
    cb_part = searchCombo("cb_part", 120);
    rbtn_duty = searchRadio("rbtn_duty", QStringLiteral("직책"));
    cb_duty = searchCombo("cb_duty", 120);
    rbtn_psn = searchRadio("rbtn_psn", QStringLiteral("개인별"));
    ed_name = new Edit(search);
    ed_name->setObjectName(QStringLiteral("ed_name"));
    ed_team = hidden("ed_team");
    ed_part = hidden("ed_part");
    ed_dutycode = hidden("ed_dutycode");
    Button1 = new Button(search);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("조회"));
    grid->addWidget(rbtn_emptotal, 0, 0);
    grid->addWidget(rbtn_team, 0, 1);
    grid->addWidget(cb_team, 0, 2);
    grid->addWidget(rbtn_part, 0, 3);
    grid->addWidget(cb_part, 0, 4);
    grid->addWidget(rbtn_duty, 1, 1);
    grid->addWidget(cb_duty, 1, 2);
    grid->addWidget(rbtn_psn, 1, 3);
    grid->addWidget(ed_name, 1, 4);
    grid->setColumnStretch(5, 1);
    grid->addWidget(Button1, 0, 6, 2, 1);
    rbtn_emptotal->setChecked(true);

    connect(Button1, &QPushButton::clicked, this, handler(this, &TfrmQMS010::Button1Click));
    // activated is emitted for a choice by the user, not for setCurrentIndex in code, so filling
    // the combos does not touch the hidden edits.
    connect(cb_team, &QComboBox::activated, this, handler(this, &TfrmQMS010::cb_teamChange));
    connect(cb_part, &QComboBox::activated, this, handler(this, &TfrmQMS010::cb_partChange));
    connect(cb_duty, &QComboBox::activated, this, handler(this, &TfrmQMS010::cb_dutyChange));
}

void TfrmQMS010::FormCreate()
{
    SmsScreen::FormCreate();
    db::Connection &db = readDb();
    const QString today = db.serverDate();
    // Department type 2 fills the team list and type 3 the part list. Both are limited to the
    // current chart, whose subquery brings the pTODAY placeholder bound below.
    for (const auto &[combo, type] : { std::pair { cb_team, "2" }, std::pair { cb_part, "3" } }) {
        db::Query q(db,
            QStringLiteral("SELECT A.AFF_DEPT_CODE, A.AFF_DEPT_NAME FROM QA160MS A WHERE A.DEPT_TYPE = :pDEPT_TYPE "
                           "AND A.AFF_DEPT_CODE IN (%1) ORDER BY A.AFF_DEPT_CODE")
                .arg(QLatin1String(kCurrentChart)));
        q.bind(QStringLiteral("pDEPT_TYPE"), type).bind(QStringLiteral("pTODAY"), today);
        fillCombo(combo, q);
    }
    // The duty that is never offered is information value M1.
    db::Query duties(db,
        QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q008' AND DETAIL >= '01' "
                       "AND DETAIL <> :pEXCLUDED ORDER BY DETAIL"));
    // Q008 is the same code group that Button1Click joins as D, so a code picked here can be
    // compared with EMP_DUTY_CODE. Codes compare as text: '00' sorts below '01' and is left out.
    duties.bind(QStringLiteral("pEXCLUDED"), lib::infoValue(db, QStringLiteral("M1"), QStringLiteral("09")));
    fillCombo(cb_duty, duties);
}

void TfrmQMS010::cb_teamChange()
{
    ed_team->setText(cb_team->currentData().toString());
}

void TfrmQMS010::cb_partChange()
{
    ed_part->setText(cb_part->currentData().toString());
}

void TfrmQMS010::cb_dutyChange()
{
    ed_dutycode->setText(cb_duty->currentData().toString());
}

void TfrmQMS010::Button1Click()
{
    db::Connection &db = readDb();
    const bool dutyMode = rbtn_duty->isChecked();
    // The duty name "없음" reads as empty except when searching by duty.
    const QString duty = dutyMode ? QStringLiteral("D.DETAIL_NAME")
                                  : QStringLiteral("CASE WHEN D.DETAIL_NAME = '없음' THEN NULL ELSE D.DETAIL_NAME END");
    // The condition is appended to an existing WHERE clause, so it starts with AND; left empty, it
    // means all employees. The searched value is bound as pCODE and never pasted in, so a quote in
    // a typed name cannot break the statement.
    QString condition, order = QStringLiteral(" ORDER BY E.EMP_NO");
    QString code;
    if (rbtn_team->isChecked()) {
        // Takes employees placed in the team itself and those in departments directly under it,
        // one level down. kCurrentChart ends inside its WHERE clause, which is why a further AND
        // on its alias H can follow it.
        condition = QStringLiteral(" AND (E.EMP_AFF_DEPT_CODE = :pCODE OR E.EMP_AFF_DEPT_CODE IN (%1 AND "
                                   "H.UP_AFF_DEPT_CODE = :pCODE))")
                        .arg(QLatin1String(kCurrentChart));
        code = ed_team->text();
    } else if (rbtn_part->isChecked()) {
        condition = QStringLiteral(" AND E.EMP_AFF_DEPT_CODE = :pCODE");
        code = ed_part->text();
    } else if (dutyMode) {
        condition = QStringLiteral(" AND E.EMP_DUTY_CODE = :pCODE");
        code = ed_dutycode->text();
    } else if (rbtn_psn->isChecked()) {
        condition = QStringLiteral(" AND E.EMP_K_NAME = :pCODE");
        code = ed_name->text();
    } else {
        // Only the search for everybody is sorted by department order and position; the narrower
        // searches keep the employee number order.
        order = QStringLiteral(" ORDER BY T.SORT_ORD, E.EMP_POS_CODE, E.EMP_NO");
    }
    // The birth date, its calendar and the wedding day of the employees the user may see; empty for the others.
    const QString list = QStringLiteral(
        "SELECT %1 E.EMP_K_NAME, FN_ZA010MS_04(E.EMP_MOBIL_NO, E.EMP_NO) AS MOBIL, E.EMP_NO, %4 AS SEX_NAME, "
        "%2 AS DUTY_NAME, P.DETAIL_NAME AS POS_NAME, C.DETAIL_NAME AS CLS_NAME, T.DEPT_NAME, "
        "B.BIRTH_DATE AS EMP_BIRTH_DATE, CASE WHEN B.EMP_NO IS NULL THEN NULL WHEN B.BIRTH_TYPE = '1' THEN '음력' "
        "ELSE '양력' END AS BIRTH_TYPE, "
        "B.MARRY_DATE AS EMP_MARRY_DATE, FN_ZA010MS_04(E.EMP_PHONE_NO, E.EMP_NO) AS PHONE, T.SORT_ORD, E.EMP_POS_CODE "
        "FROM QA010MS E "
        "JOIN QA160MS_DATE T ON T.DEPT_CODE = E.EMP_AFF_DEPT_CODE AND T.BGN_DATE <= :pTODAY "
        "AND T.END_DATE >= :pTODAY "
        "JOIN ZX010MS D ON D.HEAD = 'Q008' AND D.DETAIL = E.EMP_DUTY_CODE "
        "LEFT JOIN ZX010MS P ON P.HEAD = 'Q005' AND P.DETAIL = E.EMP_POS_CODE "
        "LEFT JOIN ZX010MS C ON C.HEAD = 'Q006' AND C.DETAIL = E.EMP_CLS_CODE "
        "LEFT JOIN %5 B ON B.EMP_NO = E.EMP_NO "
        "WHERE E.EMP_STAY_CODE <> '02'%3")
                             .arg(dutyMode ? QStringLiteral("DISTINCT") : QString(), duty, condition,
                                 messaging::sexNameSql(QStringLiteral("E.EMP_SEX_TYPE")), EmpBirthsSql(db.engine()));
    // In the statement above, the inner joins drop an employee without a department row valid
    // today or without a duty row, while missing P, C or B rows just leave empty cells. The three
    // DETAIL_NAME columns need different aliases because the count wraps the statement as a
    // derived table.
    const QString &listSql = list;
    const QString today = db.serverDate();
    // Both statements contain the same placeholders and share this binding. pCODE exists only when
    // a condition was added, hence the test.
    auto bindAll = [&](db::Query &q) {
        q.bind(QStringLiteral("pTODAY"), today);
        if (!condition.isEmpty())
            q.bind(QStringLiteral("pCODE"), code);
    };
    db::Query count(db, QStringLiteral("SELECT COUNT(*) FROM (%1) X").arg(listSql));
    bindAll(count);
    count.exec();
    const int n = count.next() ? int(count.int64(0)) : 0;
    count.close();
    db::Query q(db, listSql + order);
    bindAll(q);
    q.exec();
    QList<QStringList> rows;
    // The count caps the loop: with n = 3, a fourth row that appears between the two queries is
    // not read.
    while (rows.size() < n && q.next()) {
        QStringList row;
        // Takes 12 of the 14 selected columns, which land in grid columns 1 to 12. SORT_ORD and
        // EMP_POS_CODE come last in the SELECT so that they stay out of the grid.
        for (int c = 0; c < 12; ++c)
            row << q.str(c);
        rows << row;
    }
    fillGrid(rows);
}

QHash<QChar, QString> TfrmQMS010::placeholders(int row) const
{
    // The year comes from this computer's clock, while the search takes its day from the database
    // server.
    const int year = QDate::currentDate().year();
    const auto cell = [&](int column) { return RealGrid1->text(row, column); };
    return {
        { u'a', cell(1) + QStringLiteral("님") },
        { u'c', cell(5) + QStringLiteral("님") },
        { u'p', cell(8) },
        { u'h', cell(2) },
        { u'n', cell(3) },
        { u't', cell(12) },
        { u'b', QString::number(messaging::yearsSince(cell(9), year)) + QStringLiteral("번째") },
        { u'k', QString::number(messaging::yearsSince(cell(11), year)) + QStringLiteral("번째") },
    };
}
