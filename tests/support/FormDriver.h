#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <stdexcept>

namespace insa::test {

// Drives a form as a user does, on the offscreen platform: shows and activates it, finds
// controls by name, types into them and presses keys where the focus is.
class FormDriver
{
public:
    explicit FormDriver(QWidget *form)
        : m_form(form)
    {
        form->show();
        QApplication::setActiveWindow(form->window());
        form->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(form->window(), 2000);
        QApplication::processEvents();
    }

    QWidget *form() const { return m_form; }

    template <class T = QWidget> T *find(const QString &name) const
    {
        T *w = m_form->findChild<T *>(name);
        if (!w)
            throw std::runtime_error("no control named " + name.toStdString());
        return w;
    }

    void focus(const QString &name)
    {
        QWidget *w = find(name);
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Presses a key where the focus is (the form itself when nothing inside has it).
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target || !m_form->isAncestorOf(target))
            target = m_form;
        // The text a keyboard would send with the key (QTest's own table does not know every key).
        QString text;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
            text = QChar(key).toLower();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
        QApplication::processEvents();
    }
    // Focuses the control, selects its text and types over it.
    void type(const QString &name, const QString &text)
    {
        focus(name);
        if (auto *e = qobject_cast<QLineEdit *>(find(name)))
            e->selectAll();
        // Character by character with its text (QTest::keyClicks knows ASCII only).
        QWidget *w = find(name);
        for (QChar c : text) {
            const Qt::Key key
                = c.unicode() < 128 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
        }
        QApplication::processEvents();
    }
    void click(const QString &name)
    {
        QTest::mouseClick(find(name), Qt::LeftButton);
        QApplication::processEvents();
    }
    bool enabled(const QString &name) const { return find(name)->isEnabled(); }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private:
    QPointer<QWidget> m_form;
};

} // namespace insa::test
