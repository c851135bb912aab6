/*
 * Keeps an item's name as its text and its code as item data, and joins or splits the two in a
 * padded text whose code starts at index 100.
 */
#include "platform/widgets/ComboBox.h"

namespace insa::widgets {

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

QString ComboBox::codeText(const QString &name, const QString &code)
{
    // A longer name is cut to 100 characters; otherwise codeOf() would return its tail as part of
    // the code.
    return name.leftJustified(NameWidth, u' ', true) + code;
}

QString ComboBox::nameOf(const QString &codeText)
{
    return codeText.left(NameWidth).trimmed();
}

QString ComboBox::codeOf(const QString &codeText)
{
    return codeText.mid(NameWidth).trimmed();
}

void ComboBox::addCodeItem(const QString &name, const QString &code)
{
    addItem(name, code);
}

QString ComboBox::codeAt(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return itemData(index).toString();
}

QString ComboBox::codeText() const
{
    if (currentIndex() < 0)
        return currentText();
    return codeText(itemText(currentIndex()), code());
}

int ComboBox::indexOfCode(const QString &code) const
{
    // An empty code matches no item, not even one without a code; among equal codes the first
    // wins.
    if (code.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (codeAt(i) == code)
            return i;
    return -1;
}

bool ComboBox::setCode(const QString &code)
{
    const int i = indexOfCode(code);
    // An index of -1 clears the selection, so an unknown code does not leave the former item
    // selected.
    setCurrentIndex(i);
    return i >= 0;
}

} // namespace insa::widgets
