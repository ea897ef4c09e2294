// What convertDoc asks of the reader of one kind of file.
#pragma once

namespace OrvelSystem {

class Document;

class Processor
{
public:
    virtual ~Processor() = default;

    /// Adds the pieces of the processor's file to the document. True when there was at least one.
    virtual bool buildDocument(Document& document) = 0;
};

} // namespace OrvelSystem
