#pragma once

#include "database/procs/messaging/StatementMail.h"
#include "framework/forms/ZZI000.h"
#include "platform/mail/MailSettings.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"

#include <functional>

class QRadioButton;
class QGroupBox;

// "급여명세서 메일발송" (QMM111): mails the pay statements of a month to everybody paid, one
// message per person with the person's registered address as the only blind-copy recipient. Three
// groups, each with its own statement: regular and contract staff (the monthly statement of a pay
// run), labourers (the wage statement of a labourer pay month) and day labourers and part-timers
// (the quarterly withholding receipt). Only the group whose radio button is selected can send; a
// run goes person by person, can be stopped between two persons and goes on after a failed
// message. HR users only: it mails everybody's pay.
class TfrmQMM111 : public TfrmZZI000
{
    Q_OBJECT
public:
    explicit TfrmQMM111(QWidget *parent = nullptr);

    void FormCreate() override;

    // Handlers.
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void cb_paycodeChange();
    void SpeedButton1Click(); // regular run
    void SpeedButton3Click(); // labourer run
    void SpeedButton6Click(); // quarterly run
    void StopClick(); // any of the three stop buttons
    void CheckBox1Click();
    void CheckBox2Click();
    void SpeedButton8Click(); // employees of the typed name
    void SpeedButton9Click(); // labourers of the typed name paid in the month

    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    insa::widgets::Edit *ed_empDate = nullptr;
    insa::widgets::ComboBox *cb_paycode = nullptr;
    insa::widgets::Edit *ed_paycode = nullptr; // hidden: the pay code of the chosen kind
    insa::widgets::CheckBox *CheckBox1 = nullptr;
    insa::widgets::Label *Label1 = nullptr;
    insa::widgets::Edit *Edit1 = nullptr;
    insa::widgets::Button *SpeedButton8 = nullptr;
    insa::widgets::ComboBox *cb_userid = nullptr;
    insa::widgets::Button *SpeedButton1 = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Label *lb_regular = nullptr;
    insa::widgets::Edit *ed_LabDate = nullptr;
    insa::widgets::CheckBox *CheckBox2 = nullptr;
    insa::widgets::Label *Label2 = nullptr;
    insa::widgets::Edit *Edit2 = nullptr;
    insa::widgets::Button *SpeedButton9 = nullptr;
    insa::widgets::ComboBox *cb_albaid = nullptr;
    insa::widgets::Button *SpeedButton3 = nullptr;
    insa::widgets::Button *SpeedButton5 = nullptr;
    insa::widgets::Label *lb_alba = nullptr;
    insa::widgets::Edit *ed_p1 = nullptr;
    insa::widgets::ComboBox *cb_bungi = nullptr;
    insa::widgets::Button *SpeedButton6 = nullptr;
    insa::widgets::Button *SpeedButton7 = nullptr;
    insa::widgets::Label *lb_part = nullptr;
    insa::widgets::Label *lb_smtp = nullptr;
    insa::widgets::Label *lb_from = nullptr;
    insa::widgets::Memo *mm_status = nullptr;
    insa::widgets::Label *Label13 = nullptr;

    // The mail server ([Mail] of insa.ini) and why it cannot be used (empty when it can).
    insa::mail::SmtpSettings MailSettings;
    QString MailSettingsError;
    // Set by the stop buttons; seen between two persons.
    bool StopFlag = false;
    // Persons handled in the current run.
    int Counter = 0;
    // Called in the pause after each person, while window messages are processed (tests press the
    // stop button here).
    std::function<void()> AfterPerson;
    // Date, Message-ID and boundary of the messages; tests fix them.
    std::function<insa::mail::MimeStamps()> StampSource;

private:
    struct Group
    {
        QRadioButton *radio;
        insa::widgets::Button *send, *stop;
    };
    QList<Group> groups() const;
    bool m_running = false;
    void selectGroup(QRadioButton *selected);
    void enableGroups();
    void showIndividual(insa::widgets::CheckBox *box);
    bool ask(const QString &text);
    // The texts of a group's run: its progress label while a body is made, once made and after a
    // sent message, and its completion message.
    struct RunTexts
    {
        insa::widgets::Label *progress;
        QString building, built, sent, done;
    };
    // Mails the letters one by one and reports how the run ended.
    void run(const QList<insa::messaging::StatementLetter> &letters, const RunTexts &texts);
    // The connection the statements are read on.
    insa::db::Connection &readDb();
};
