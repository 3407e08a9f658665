/*
 * Words a design notice as one piece of text in English or Russian, taking the bounds it quotes
 * from design_limits.h, so a changed bound shows up in the sentences too.
 */
#include "design/design_notice.h"

#include "design/design_limits.h"

namespace quorvel {

std::string GroupedNumber(std::size_t number, Language language)
{
    const std::string digits = std::to_string(number);
    const std::string separator = language == Language::Russian ? "\u00A0" : ",";
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the digits left, this one included, are a multiple
        // of three. For 10000 that is at i = 2 (5 - 2 = 3), which gives "10,000"; i > 0 keeps a
        // six-digit number from starting with a separator.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

std::string NoticeText(const DesignNotice& notice, Language language)
{
    const bool ru = language == Language::Russian;
    // Only StepsFull prints the count; the other kinds can leave it at 0.
    const std::string count = GroupedNumber(notice.count, language);
    const std::string frames = GroupedNumber(kMaxFrames, language);
    // The shift turns bytes into whole megabytes: 16 << 20 gives 16.
    const std::string megabytes = std::to_string(kMaxDesignFileBytes >> 20);
    const std::string values = GroupedNumber(kMaxDesignValues, language);
    switch (notice.kind) {
    case DesignNotice::Kind::FramesFull:
        return ru ? "Кадр не добавлен: в проекте не больше " + frames + " кадров."
                  : "No frame added: a design holds at most " + frames + " frames.";
    case DesignNotice::Kind::StepsFull:
        return ru ? "Не сделано: проект показывал бы " + count + " кадров с шагами бегущих строк, а можно не больше " +
                        frames + "."
                  : "Not done: the design would play " + count + " frames, the scrolling texts' steps counted; it may play at most " +
                        frames + ".";
    case DesignNotice::Kind::FileFull:
        return ru ? "Не сделано: проект не поместился бы в файл проекта (до " + megabytes + " МБ)."
                  : "Not done: the design would no longer fit in a design file (" + megabytes + " MB at most).";
    case DesignNotice::Kind::SaveTooLarge:
        return ru ? "проект больше, чем вмещает файл проекта (" + megabytes + " МБ, " + values +
                        " значений); файл не изменён"
                  : "the design is larger than a design file may be (" + megabytes + " MB, " + values +
                        " values); the file was not changed";
    }
    // Each kind returns above, so this empty text is reached only by a value outside the enum.
    return {};
}

}  // namespace quorvel
