// Owning handles for the PCRE2 (16-bit) objects the new engine keeps. Internal to
// app/regex: only new_regex.cpp includes it.
#pragma once

#ifndef PCRE2_CODE_UNIT_WIDTH
// PCRE2 needs a code unit width before pcre2.h is included. 16 selects the UTF-16 names, so
// pcre2_code and the other types here are the 16-bit ones. It is set only when not already
// defined.
#define PCRE2_CODE_UNIT_WIDTH 16
#endif
#include <pcre2.h>

#include <memory>

namespace regex::pcre2 {

// Each deleter hands its object to the matching PCRE2 free function. The aliases below then
// release it when the unique_ptr is reset or destroyed.
struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct CompileContextDeleter {
    void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct JitStackDeleter {
    void operator()(pcre2_jit_stack* stack) const { pcre2_jit_stack_free(stack); }
};

using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;
using MatchContext = std::unique_ptr<pcre2_match_context, MatchContextDeleter>;
using CompileContext = std::unique_ptr<pcre2_compile_context, CompileContextDeleter>;
using JitStack = std::unique_ptr<pcre2_jit_stack, JitStackDeleter>;

} // namespace regex::pcre2
