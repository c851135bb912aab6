#pragma once

#include "framework/settings/TwoLevelForm.h"

// Major courses under a major field (Q065), tab "계열", and the subjects of each course, tab "학과".
class TfrmQJI030 : public insa::settings::TwoLevelForm
{
    Q_OBJECT
public:
    explicit TfrmQJI030(QWidget *parent = nullptr);
};
