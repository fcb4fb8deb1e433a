harokazu_model_test(test_round harokazu_drill_core drill/test_round.cpp)
harokazu_model_test(test_writing_grid harokazu_drill_core drill/test_writing_grid.cpp)
harokazu_test(test_notebook_pad drill/test_notebook_pad.cpp)
harokazu_test(test_drill_frame drill/test_drill_frame.cpp)
# One contract over every drill screen; each unit's folder gives its screen's row.
harokazu_test(test_drill_screens drill/test_drill_screens.cpp
  units/multiplication/multiplication_contract.cpp
  units/division/division_contract.cpp
  units/column_multiplication/column_multiplication_contract.cpp
  units/long_division/long_division_contract.cpp
  units/large_numbers/large_numbers_contract.cpp
  units/decimals/decimals_contract.cpp)
