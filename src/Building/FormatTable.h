// The formats of an import library: how each is described to the host, and which processor reads it.
#pragma once

#include "mainstay/FileFormat.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace OrvelSystem::Building {

template <typename Processor>
struct FormatTable {
    struct Row {
        const char* name;
        const char* filterContext;
        const char* filter;
        const char* key;
        int number;
        std::shared_ptr<Processor> (*create)();
    };

    /// What a row's `create` points to.
    template <typename Concrete>
    static std::shared_ptr<Processor> make()
    {
        return std::make_shared<Concrete>();
    }

    /// Null for a name outside the table. Names match exactly.
    const Row* find(const QString& name) const
    {
        const auto row = std::ranges::find_if(rows, [&](const Row& each) { return name == each.name; });
        return row != rows.end() ? &*row : nullptr;
    }

    /// The format takes the name even when that is unknown.
    bool describe(const QString& name, FileFormat& format) const
    {
        format.name = name;
        const Row* row = find(name);
        if (row)
            format = {name, QCoreApplication::translate(row->filterContext, row->filter), row->key, row->number};
        return row != nullptr;
    }

    std::vector<Row> rows;
};

} // namespace OrvelSystem::Building
