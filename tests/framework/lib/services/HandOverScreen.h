#pragma once

// A target of the program hand-over, as the list screens' targets are written: its show handler
// takes the hand-over values into its search fields, empties them and searches.

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/Programs.h"

class TfrmQXI110 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQXI110(QWidget *parent = nullptr)
        : TfrmZQI020(parent)
    {
        setObjectName(QStringLiteral("frmQXI110"));
        insa::forms::Builder search(panSearch);
        edtYCAL_YEAR = search.edit(QStringLiteral("edtYCAL_YEAR"), QStringLiteral("정산년도"), 60);
        edtEMP_NO = search.edit(QStringLiteral("edtEMP_NO"), QStringLiteral("사번"), 80);
    }

    Q_INVOKABLE void FormShow()
    {
        ++shows;
        if (HandOverParam1.isEmpty())
            return;
        edtYCAL_YEAR->setText(HandOverParam1);
        edtEMP_NO->setText(HandOverParam2);
        HandOverParam1.clear();
        HandOverParam2.clear();
        bbtSearchClick();
    }

    void DoSearch() override
    {
        searched << edtYCAL_YEAR->text() + QLatin1Char('/') + edtEMP_NO->text();
        RecordCount = 1;
        SetButtonState();
    }
    void DoCancel() override { ++cancels; }

    insa::widgets::Edit *edtYCAL_YEAR;
    insa::widgets::Edit *edtEMP_NO;
    int shows = 0;
    int cancels = 0;
    QStringList searched;
};
