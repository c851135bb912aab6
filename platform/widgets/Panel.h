#pragma once

#include <QFrame>
#include <QString>

class QBoxLayout;

namespace insa::widgets {

// A panel (pan): a frame with a bevel and an optional caption drawn in its middle. Screens put
// their controls into its content layout (the form builder does).
class Panel : public QFrame
{
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget *parent = nullptr, Bevel bevel = Bevel::None);

    Bevel bevel() const { return m_bevel; }
    void setBevel(Bevel bevel);
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The layout that receives added controls (the panel's own layout unless set otherwise).
    QBoxLayout *contentLayout() const;
    void setContentLayout(QBoxLayout *layout) { m_content = layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_bevel;
    QString m_caption;
    QBoxLayout *m_content = nullptr;
};

} // namespace insa::widgets
