#pragma once

#include <QString>
#include <QWidget>

namespace insa::test {

// A control of class T named `name` inside `parent`.
template <class T> T *named(QWidget *parent, const QString &name)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    return w;
}

} // namespace insa::test
