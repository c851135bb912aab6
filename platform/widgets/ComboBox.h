#pragma once

#include <QComboBox>
#include <QString>

namespace insa::widgets {

// Combo box (cbo) whose items may carry codes. An item's code text is the name padded with
// blanks to 100 characters followed by the code: characters 1 to 100 are the name, the rest is
// the code. The list shows the names.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int NameWidth = 100;

    explicit ComboBox(QWidget *parent = nullptr);

    void addCodeItem(const QString &name, const QString &code);
    // The padded form of a name and a code, and its parts.
    static QString codeText(const QString &name, const QString &code);
    static QString nameOf(const QString &codeText);
    static QString codeOf(const QString &codeText);

    QString codeAt(int index) const;
    // The current item's code ("" when none is selected) and its padded form.
    QString code() const { return codeAt(currentIndex()); }
    QString codeText() const;
    // Selects the item with this code; -1 (no item) when none has it.
    bool setCode(const QString &code);
    int indexOfCode(const QString &code) const;
};

} // namespace insa::widgets
