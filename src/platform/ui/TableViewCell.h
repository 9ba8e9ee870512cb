#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

// One reusable row view of a table: a prototype's QML content and the controller class that holds its
// outlets. A table makes one per row view it shows and hands it out again as rows scroll into view.
class TableViewCell : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TableViewCell(QObject* parent = nullptr);
    ~TableViewCell() override;

    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    QQuickItem* contentView() const { return m_contentView; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);

    // Called once the content is made and the outlets are connected.
    virtual void awakeFromNib() {}
    // Called before a cell that showed another row is handed out again.
    virtual void prepareForReuse() {}

protected:
    // Connects outlets after the content is made; find them with outlet().
    virtual void connectOutlets() {}
    // The content item with this objectName, or null.
    QQuickItem* outlet(const char* objectName) const;

private:
    friend class TableView;
    void attach(QQuickItem* content, const QString& reuseIdentifier);

    QString m_reuseIdentifier;
    QPointer<QQuickItem> m_contentView;
    bool m_selected = false;
};
