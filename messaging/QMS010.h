#pragma once

#include "messaging/SmsScreen.h"
#include "platform/widgets/ComboBox.h"

class QRadioButton;

// SMS to employees (QMS010): recipients from the employee master (all, a team with the parts under
// it, a part, a duty or one name), a worksheet or typed in; placeholders "@a" name, "@c" duty,
// "@p" department, "@h" mobile number, "@n" employee number, "@t" home number, "@b" and "@k" the
// years since the birth and the wedding.
class TfrmQMS010 : public SmsScreen
{
    Q_OBJECT
public:
    explicit TfrmQMS010(QWidget *parent = nullptr);

    void FormCreate() override;

    QRadioButton *rbtn_emptotal = nullptr;
    QRadioButton *rbtn_team = nullptr;
    QRadioButton *rbtn_part = nullptr;
    QRadioButton *rbtn_duty = nullptr;
    QRadioButton *rbtn_psn = nullptr;
    insa::widgets::ComboBox *cb_team = nullptr;
    insa::widgets::ComboBox *cb_part = nullptr;
    insa::widgets::ComboBox *cb_duty = nullptr;
    insa::widgets::Edit *ed_name = nullptr;
    insa::widgets::Edit *ed_team = nullptr;
    insa::widgets::Edit *ed_part = nullptr;
    insa::widgets::Edit *ed_dutycode = nullptr;
    insa::widgets::Button *Button1 = nullptr;

    void Button1Click();
    void cb_teamChange();
    void cb_partChange();
    void cb_dutyChange();

protected:
    QHash<QChar, QString> placeholders(int row) const override;
};
