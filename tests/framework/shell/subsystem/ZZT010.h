#pragma once

#include <QWidget>

// The one screen of the test-only subsystem.
class TfrmZZT010 : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmZZT010(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }
};
