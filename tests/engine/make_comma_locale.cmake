# Builds a locale whose decimal point is a comma from comma_numeric.locale, with an ASCII
# character map written here, into OUTPUT_DIR/<LOCALE_NAME>. localedef warns about the
# categories the definition leaves out and exits non-zero for that, so success is judged by the
# LC_NUMERIC file it writes. Arguments: LOCALEDEF, SOURCE, OUTPUT_DIR, LOCALE_NAME.
set(charmap "${OUTPUT_DIR}/ascii.charmap")
set(content "<code_set_name> ANSI_X3.4-1968\n<comment_char> %\n<escape_char> /\n")
string(APPEND content "<mb_cur_min> 1\n<mb_cur_max> 1\nCHARMAP\n")
foreach(code RANGE 0 127)
    math(EXPR hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${hex}" 2 -1 hex)
    string(LENGTH "${hex}" length)
    if(length EQUAL 1)
        set(hex "0${hex}")
    endif()
    string(TOUPPER "${hex}" upper)
    string(APPEND content "<U00${upper}> /x${hex}\n")
endforeach()
string(APPEND content "END CHARMAP\n")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(WRITE "${charmap}" "${content}")
file(REMOVE_RECURSE "${OUTPUT_DIR}/${LOCALE_NAME}")
execute_process(
    COMMAND "${LOCALEDEF}" -c -i "${SOURCE}" -f "${charmap}" "${OUTPUT_DIR}/${LOCALE_NAME}"
    OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS "${OUTPUT_DIR}/${LOCALE_NAME}/LC_NUMERIC")
    message(WARNING "localedef could not build the comma locale; its tests use system locales")
endif()
