#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

namespace insa::widgets {

// Status bar (stb) with fixed panels side by side, each with a width and an alignment.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    int addPanel(int width, Qt::Alignment alignment = Qt::AlignLeft);
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    int panelWidth(int index) const;
    void setPanelWidth(int index, int width);
    // The width of a text in the bar's font.
    int textWidth(const QString &text) const;

private:
    QVector<QLabel *> m_panels;
};

} // namespace insa::widgets
