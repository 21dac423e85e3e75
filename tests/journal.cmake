# The draw journal: entries written with the draws, the checks and export on the command line.
quellmark_core_test(test_journal test_journal.cpp)
# The process test runs the built program and the standalone verifier.
add_dependencies(test_journal quellmark_program)
