#pragma once

#include "platform/ui/IndexPath.h"

class TableView;
class TableViewCell;

// What a table asks of the object that supplies its rows. Tables here have one section.
class TableViewDataSource {
public:
    enum class EditingStyle { None, Delete };

    virtual ~TableViewDataSource() = default;
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // A configured cell for the row, taken from TableView::dequeueReusableCell.
    virtual TableViewCell* cellForRowAt(TableView& tableView, const IndexPath& indexPath) = 0;
    // The user confirmed an edit of the row (a swipe's Delete button).
    virtual void commitEditingStyle(TableView&, EditingStyle, const IndexPath&) {}
};

// What a table tells the object that watches it, and asks it about the rows' look and behaviour.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual double heightForRowAt(TableView&, const IndexPath&) { return 44.0; }
    virtual void didSelectRowAt(TableView&, const IndexPath&) {}
    // Delete: the row swipes open to a Delete button.
    virtual TableViewDataSource::EditingStyle editingStyleForRowAt(TableView&, const IndexPath&) {
        return TableViewDataSource::EditingStyle::None;
    }
};
