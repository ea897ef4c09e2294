// Builds one line of text from the items of one `<<` expression, joined by blanks,
// and hands it to processLine() when the expression ends.
#pragma once

#include <QString>

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace OrvelSystem {
namespace Private {

inline void printQString(std::wostream& stream, const QString& text, bool separator)
{
    stream << (separator ? L" " : L"") << text.toStdWString();
}

inline void printQString(std::ostream& stream, const QString& text, bool separator)
{
    stream << (separator ? " " : "") << text.toStdString();
}

} // namespace Private

template <typename Char>
class TextLineComposer
{
public:
    using String = std::basic_string<Char>;

    /// The line being written. It lives until the end of its expression; without a composer it does nothing.
    class TextLine
    {
    public:
        explicit TextLine(TextLineComposer* composer) : m_composer(composer) {}
        TextLine(TextLine&& other) noexcept : m_composer(std::exchange(other.m_composer, nullptr)) {}
        TextLine& operator=(TextLine&&) = delete;

        ~TextLine()
        {
            if (m_composer)
                m_composer->endLine();
        }

        template <typename Item>
        TextLine& operator<<(const Item& item)
        {
            if (m_composer)
                m_composer->write(item);
            return *this;
        }

    private:
        TextLineComposer* m_composer;
    };

    virtual ~TextLineComposer() = default;

    template <typename Item>
    TextLine operator<<(const Item& item)
    {
        TextLine line(this);
        line << item;
        return line;
    }

    bool enabled = true;

protected:
    virtual void processLine(const String& line) = 0;

private:
    template <typename Item>
    void write(const Item& item)
    {
        if (!enabled)
            return;
        if constexpr (std::is_same_v<Item, QString>) {
            Private::printQString(m_buffer, item, !m_atLineStart);
        } else {
            if (!m_atLineStart)
                m_buffer << ' ';
            if (!isNullPointer(item))
                m_buffer << item;
        }
        m_atLineStart = false;
    }

    template <typename Item>
    static bool isNullPointer([[maybe_unused]] const Item& item)
    {
        if constexpr (std::is_pointer_v<Item>)
            return item == nullptr;
        return false;
    }

    // The buffer is emptied first, so that whoever receives the line may write one of their own.
    void endLine()
    {
        const String line = m_buffer.str();
        m_buffer.str({});
        m_buffer.clear();
        m_atLineStart = true;
        processLine(line);
    }

    bool m_atLineStart = true;
    std::basic_ostringstream<Char> m_buffer;
};

/// Refers to a composer that may be absent, in which case whatever is written goes nowhere.
template <typename Composer>
class ComposerHandle
{
public:
    explicit ComposerHandle(Composer* composer = nullptr) : m_composer(composer) {}

    template <typename Item>
    typename Composer::TextLine operator<<(const Item& item) const
    {
        typename Composer::TextLine line(m_composer);
        line << item;
        return line;
    }

    explicit operator bool() const { return m_composer != nullptr; }
    Composer* get() const { return m_composer; }

private:
    Composer* m_composer;
};

} // namespace OrvelSystem
