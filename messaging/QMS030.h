#pragma once

#include "database/procs/messaging/SmsStatistics.h"
#include "framework/forms/ZZI000.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MemGrid.h"

class QRadioButton;

// SMS send statistics and cost (QMS030): the gateway's send table counted by state and priced for
// a part, for one user or for every sender in a period, with the messages themselves. Parts,
// employees and names are read on ORAHXConn, the send table on ZADOZARConn
// (insa::messaging::smsStatistics). The list shows every sender's messages to HR users and only
// the user's own to others; the counters and the cost are the same for everyone.
class TfrmQMS030 : public TfrmZZI000
{
    Q_OBJECT
public:
    explicit TfrmQMS030(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::Label *lblTitle = nullptr;
    QRadioButton *rbtn_sms = nullptr;
    QRadioButton *rbtn_today = nullptr;
    QRadioButton *rbtn_1month = nullptr;
    QRadioButton *rbtn_3month = nullptr;
    QRadioButton *rbtn_6month = nullptr;
    QRadioButton *rbtn_between = nullptr;
    insa::widgets::DatePicker *dtp_from = nullptr;
    insa::widgets::DatePicker *dtp_to = nullptr;
    insa::widgets::ComboBox *cb_partlist = nullptr;
    insa::widgets::Button *Button1 = nullptr;
    insa::widgets::ComboBox *cb_partlist2 = nullptr;
    insa::widgets::ComboBox *cb_userid = nullptr;
    insa::widgets::Edit *ed_username = nullptr;
    insa::widgets::Button *Button3 = nullptr;
    insa::widgets::Button *Button6 = nullptr;
    insa::widgets::Edit *ed_partcode = nullptr;
    insa::widgets::Edit *ed_delaycnt = nullptr;
    insa::widgets::Edit *ed_waitcnt = nullptr;
    insa::widgets::Edit *ed_revcnt = nullptr;
    insa::widgets::Edit *ed_totalcnt = nullptr;
    insa::widgets::Edit *ed_sumsms = nullptr;
    insa::widgets::Label *Label5 = nullptr;
    insa::widgets::MemGrid *StringGrid1 = nullptr;
    insa::widgets::Button *bbtExcel = nullptr;

    // Handlers.
    void cb_partlistSelect();
    void cb_partlist2Select();
    void cb_useridSelect();
    void Button1Click();
    void Button3Click();
    void Button6Click();
    void bbtExcelClick();

    // The search window of the period chosen; today is the server's date.
    insa::messaging::SmsWindow window() const;
    // The number, " / " and name of the signed-in user, formed at opening.
    const QString &userText() const { return m_userText; }

private:
    void search(insa::messaging::SmsSearch request, const QString &partName);
    void show(const insa::messaging::SmsStatistics &statistics);

    QString m_userText;
};
