#pragma once

#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

// A screen as the main window sees one: it may refuse to close, counts the size changes it is
// told about, and can ask for its own tab to be closed.
class TestScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TestScreen(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }

    bool refuseClose = false;
    int resized = 0;
    QLineEdit *edit = nullptr;

    void askToClose() { Q_EMIT closeRequested(); }

Q_SIGNALS:
    void closeRequested();

public Q_SLOTS:
    void mainWindowResized() { ++resized; }

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuseClose); }
};

// A screen whose construction fails.
class BrokenScreen : public QWidget
{
public:
    explicit BrokenScreen(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        throw std::runtime_error("construction failed");
    }
};
