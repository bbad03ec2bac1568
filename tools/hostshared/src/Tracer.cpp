#include "quelt/hostshared/Tracer.h"

#include <iostream>

#include "vcl/data/DataSource.h"
#include "vcl/rtl/Exception.h"

namespace hostshared {

std::string ErrorLineOf(const vcl::Exception& error) {
    const auto* database = dynamic_cast<const vcl::EDatabaseError*>(&error);
    if (database && !database->FieldName().empty())
        return quelt::trace::FieldErrorLine(error.ClassName(), database->FieldName(), error.Message());
    return quelt::trace::ErrorLine(error.ClassName(), error.Message());
}

Tracer::Tracer(std::ostream& out) : out_(out) { previous_ = vcl::SetPlatformObserver(this); }

Tracer::~Tracer() { vcl::SetPlatformObserver(previous_); }

void Tracer::Emit(TraceCategory, const std::string& line) { Always(line); }

std::string Tracer::ReportUserError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const vcl::Exception& raised) {
        std::string line = ErrorLineOf(raised);
        Always(line);
        return line;
    } catch (const std::exception& raised) {
        std::string line = std::string("error: ") + raised.what();
        std::cerr << line << '\n';
        return line;
    }
}

void Tracer::Event(const vcl::TComponent& sender, std::string_view event) {
    Line(TraceCategory::Events, [&] { return quelt::trace::EventLine(NameOf(sender), event); });
    DataLine(sender, event);
}

void Tracer::DataLine(const vcl::TComponent& sender, std::string_view event) {
    using namespace quelt::trace;
    if (const auto* dataSet = dynamic_cast<const vcl::TDataSet*>(&sender)) {
        if (event == vcl::TDataSet::AfterPostProperty().Name())
            Line(TraceCategory::Data, [&] { return RecordLine(NameOf(sender), "Posted", dataSet->Fields()); });
        else if (event == vcl::TDataSet::AfterScrollProperty().Name())
            Line(TraceCategory::Data, [&] { return RecNoLine(NameOf(sender), dataSet->RecNo()); });
        else if (const vcl::EDatabaseError* refusal = dataSet->PostError();
                 refusal && event == vcl::TDataSet::OnPostErrorProperty().Name())
            Line(TraceCategory::Data,
                 [&] { return PostErrorLine(NameOf(sender), refusal->FieldName(), refusal->Message()); });
        if (const auto* conflict = dynamic_cast<const vcl::EUpdateConflict*>(dataSet->PostError());
            conflict && event == vcl::TDataSet::OnPostErrorProperty().Name())
            Line(TraceCategory::Data,
                 [&] { return ConflictLine(NameOf(sender), dataSet->RecNo(), *conflict); });
        return;
    }
    const auto* source = dynamic_cast<const vcl::TDataSource*>(&sender);
    if (source && event == vcl::TDataSource::OnStateChangeProperty().Name())
        Line(TraceCategory::Data, [&] { return StateLine(NameOf(sender), source->State()); });
}

void Tracer::Always(const std::string& line) {
    // The line and its end go out in one write where the stream writes
    // through at once (`show`): a reader of the pipe gets the line whole,
    // and a keystroke pays one system call a line, not two.
    std::streambuf& sink = *out_.rdbuf();
    const auto size = static_cast<std::streamsize>(line.size());
    if (sink.sputn(line.data(), size) != size || sink.sputc('\n') == std::char_traits<char>::eof())
        out_.setstate(std::ios::badbit);
    if (out_.flags() & std::ios::unitbuf) out_.flush();
    if (listener_) listener_(line);
}

std::string Tracer::NameOf(const vcl::TComponent& component) const {
    const std::string& name = component.Name();
    if (name.empty() && nameInCreation_) return *nameInCreation_;
    return name;
}

}  // namespace hostshared
