#pragma once

#include "messaging/SmsScreen.h"
#include "platform/widgets/ComboBox.h"

class QListWidget;
class QRadioButton;

// SMS to applicants and part-timers (QMS020): recipients from a recruitment intake, a name, the
// part-timers of a year, a worksheet, typed in, or the user's address groups of the SMS database
// (ZADOZARConn); placeholders "@a" name and "@b" the intake round (or the part-timer number).
class TfrmQMS020 : public SmsScreen
{
    Q_OBJECT
public:
    explicit TfrmQMS020(QWidget *parent = nullptr);

    void FormCreate() override;

    QRadioButton *rbtn_gisu = nullptr;
    QRadioButton *rbtn_part = nullptr;
    QRadioButton *rbtn_psn = nullptr;
    insa::widgets::ComboBox *cb_gisu = nullptr;
    insa::widgets::ComboBox *cb_form = nullptr;
    insa::widgets::Edit *ed_chasu = nullptr;
    insa::widgets::ComboBox *cb_accept = nullptr;
    insa::widgets::ComboBox *cb_parttime = nullptr;
    insa::widgets::Edit *ed_name = nullptr;
    insa::widgets::Button *Button1 = nullptr;
    insa::widgets::CheckBox *ck_season = nullptr;
    QListWidget *ListBox1 = nullptr;
    insa::widgets::Edit *Edit3 = nullptr;
    insa::widgets::Button *SpeedButton7 = nullptr;
    insa::widgets::Button *Button6 = nullptr;
    insa::widgets::Button *Button7 = nullptr;
    insa::widgets::Button *SpeedButton8 = nullptr;
    insa::widgets::Button *SpeedButton9 = nullptr;

    void Button1Click();
    void SpeedButton7Click();
    void Button6Click();
    void Button7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();

protected:
    QHash<QChar, QString> placeholders(int row) const override;

private:
    void setTitles(const QStringList &titles);
    void loadGroups();
    QString selectedGroup() const;
};
