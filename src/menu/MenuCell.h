#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QQuickItem>

// A row of the menu: its icon and its title.
class MenuCell final : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("MenuCell");

    Q_INVOKABLE explicit MenuCell(QObject* parent = nullptr);

    QQuickItem* nameLbl() const { return m_nameLbl; }
    ImageView* nameIcon() const { return m_nameIcon; }

    // The icon drawn sharp at the icon view's size; a missing asset leaves the title alone in the row.
    void setIcon(const QString& assetName);

protected:
    void connectOutlets() override;

private:
    QPointer<QQuickItem> m_nameLbl;
    QPointer<ImageView> m_nameIcon;
};
