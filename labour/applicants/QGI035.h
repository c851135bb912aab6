#pragma once

#include "labour/applicants/QGI030.h"

// "인적사항일괄등록_Old": the screening screen over the older generation of applications
// (QG910MS_BACK, photographs removed from QG911DT_BACK, shown from QG911DT). It lists, flags, codes,
// deletes and prints them and confirms nothing; its differences are the settings below.
class TfrmQGI035 : public TfrmQGI030
{
    Q_OBJECT
public:
    static Settings archiveSettings();

    explicit TfrmQGI035(QWidget *parent = nullptr);
};
