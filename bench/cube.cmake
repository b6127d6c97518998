murvo_bench(bench_cube CubeBench.cpp)
