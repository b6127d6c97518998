murvo_bench(bench_storage StorageBench.cpp)
