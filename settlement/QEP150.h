#pragma once

#include "workforce/QEP080.h"

// "연말정산 전산매체 파일 샘플 출력": the sample print of a written earned-income filing file,
// printed as the retirement file's sample is.
class TfrmQEP150 : public TfrmQEP080
{
    Q_OBJECT
public:
    explicit TfrmQEP150(QWidget *parent = nullptr);
};
