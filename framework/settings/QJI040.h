#pragma once

#include "framework/settings/TwoLevelForm.h"

// Certificate fields under a certificate grade (Q066), tab "분야", and the certificates of each
// field, tab "자격증".
class TfrmQJI040 : public insa::settings::TwoLevelForm
{
    Q_OBJECT
public:
    explicit TfrmQJI040(QWidget *parent = nullptr);
};
