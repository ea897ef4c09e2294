#pragma once

class QIODevice;
class QString;
class QWidget;

namespace OrvelSystem {
class Document;
}

namespace OrvelSystem::DXF {

struct ParseState;

/// What a DXF dialect does in an import: it offers options, hears of every entity in file order,
/// and at the end turns what it collected into pieces. A state is valid only during its event.
class Processor
{
public:
    Processor() = default;
    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;
    virtual ~Processor() = default;

    /// The panel stays the processor's; the host only borrows it.
    virtual QWidget* optionsPanel() = 0;
    /// The file that the user chose, before the panel is shown to them.
    virtual void fileChosen(const QString& /*fileName*/) {}
    /// Starts an import. False ends it without a message.
    virtual bool initProcessing(QIODevice& /*device*/, const QString& /*fileName*/) { return true; }
    virtual bool buildDocument(Document& document) = 0;
    /// The length in centimetres that one unit of the file gets, once processing has started.
    virtual double centimetersPerUnit() const { return 1.0; }
    /// Told before the document is built: whether the file was read to its end, or broke off before it.
    void setReadWhole(bool whole) { m_readWhole = whole; }
    /// Told likewise: whether the reading left out a block whose keyword is damaged.
    void setBlocksDamaged(bool damaged) { m_blocksDamaged = damaged; }

    virtual void onNewATTDEF(const ParseState& state) = 0;
    virtual void onNewVertex(const ParseState& state) = 0;
    virtual void onNewPoint(const ParseState& state) = 0;
    /// A TEXT or an MTEXT.
    virtual void onNewText(const ParseState& state) = 0;
    virtual void onNewLine(const ParseState& state) = 0;
    virtual void onNewCircle(const ParseState& state) = 0;
    virtual void onNewArc(const ParseState& state) = 0;
    /// Any entity that has no event of its own.
    virtual void onNewEntity(const ParseState& state) = 0;
    virtual void onBeginPolyline(const ParseState& state) = 0;
    virtual void onEndPolyline(const ParseState& state) = 0;
    virtual void onBeginBlock(const ParseState& state) = 0;
    virtual void onEndBlock(const ParseState& state) = 0;
    virtual void onNewInsert(const ParseState& state) = 0;
    virtual void onBeginSection(const ParseState& state) = 0;
    virtual void onEndSection(const ParseState& state) = 0;

protected:
    bool readWhole() const { return m_readWhole; }
    bool blocksDamaged() const { return m_blocksDamaged; }

private:
    bool m_readWhole = true;
    bool m_blocksDamaged = false;
};

} // namespace OrvelSystem::DXF
