#pragma once

// A row's place in a table: its section and its row within the section.
struct IndexPath final {
    int section = 0;
    int row = 0;

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};
