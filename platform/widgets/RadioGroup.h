#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QRadioButton;

namespace insa::widgets {

// Radio group (rdg): a group box with one radio button per item, in columns.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    void setItems(const QStringList &items, int columns = 0);
    QStringList items() const;
    // -1 when none is checked.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    int count() const { return int(m_buttons.size()); }

Q_SIGNALS:
    void clicked(int index);

private:
    QButtonGroup *m_group;
    QVector<QRadioButton *> m_buttons;
};

} // namespace insa::widgets
