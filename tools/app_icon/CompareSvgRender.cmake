# Renders the committed scalable icon at 256 pixels with librsvg and fails
# unless it looks like the committed 256-pixel PNG: the normalised root mean
# square difference stays under half a percent. The two drawings differ only in
# anti-aliasing and in the ring's gradient, whose stops interpolate linearly;
# a shape a few units off or a wrong colour goes well past that.
set(rendered ${SCRATCH}/scalable-256.png)
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND rsvg-convert -w 256 -h 256 -o ${rendered} ${COMMITTED}/scalable/apps/mdq20-setup.svg
  RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) could not render the SVG: ${status} ${error}")
endif()
# compare prints "absolute (normalised)" on standard error and exits 1 when the images differ at all.
execute_process(COMMAND compare -metric RMSE ${rendered} ${COMMITTED}/256x256/apps/mdq20-setup.png null:
  ERROR_VARIABLE measure)
if(NOT measure MATCHES "\\(([0-9.e-]+)\\)")
  message(FATAL_ERROR "compare (Debian package imagemagick) gave no measure: ${measure}")
endif()
set(difference ${CMAKE_MATCH_1})
message(STATUS "RMSE between the rendered SVG and the 256-pixel PNG: ${difference}")
if(difference GREATER 0.005)
  message(FATAL_ERROR "the SVG rendered at 256 pixels differs from the PNG by ${difference} (RMSE), more than 0.005")
endif()
