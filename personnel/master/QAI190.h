#pragma once

#include "personnel/master/QAI180.h"

// The department and organisation chart screen over the second organisation set (QA250MS,
// QA260MS, QA270MS, QA270DT and its flattened chart QA260MS_DATE), which only this screen keeps.
class TfrmQAI190 : public TfrmQAI180
{
    Q_OBJECT
public:
    explicit TfrmQAI190(QWidget *parent = nullptr);
};
