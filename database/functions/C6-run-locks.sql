-- One run at a time: the attendance procedures of a month (the day entry's generation and the day
-- approvals, the team approval, the monthly closings, the labourers' day approval) and the
-- part-time pay of a pay date each take the lock of their month or date before their checks, so
-- that a second run waits and then finds what the first one committed. The lock is a row of
-- ZZ_RUN_LOCKS held until the transaction ends, which a user takes only here and only while his
-- rights hold a screen that runs the procedure: a lock of the server's advisory keys would be
-- open to every role, which could hold it and stop every run of the month.
--   run_kind  0x51423830 ("QB80") a month (YYYYMM), 0x514B3330 ("QK30") a pay date (YYYYMMDD)
CREATE OR REPLACE FUNCTION insa_lock_run(run_kind bigint, run_key bigint) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  screens text[] := CASE run_kind
                      WHEN 1363294256 THEN ARRAY['QBI040', 'QBI050', 'QBI090', 'QBI080', 'QGI105', 'QGI115', 'QGI116']
                      WHEN 1363882800 THEN ARRAY['QKI030'] END;
BEGIN
  IF screens IS NULL THEN
    RAISE EXCEPTION 'ORA-20967: no run takes a lock of kind %', run_kind;
  END IF;
  IF insa_session_emp_no() IS NOT NULL AND NOT insa_session_holds(screens) THEN
    RAISE EXCEPTION 'ORA-20981: %', CASE WHEN run_kind = 1363294256 THEN '근태 작업을 처리할 화면 권한이 없습니다('
                                         ELSE '시간제 급여를 정산할 화면 권한이 없습니다(' END
                                    || array_to_string(screens, ', ') || ')';
  END IF;
  INSERT INTO ZZ_RUN_LOCKS (LOCK_KIND, LOCK_KEY) VALUES (run_kind, run_key) ON CONFLICT DO NOTHING;
  PERFORM 1 FROM ZZ_RUN_LOCKS WHERE LOCK_KIND = run_kind AND LOCK_KEY = run_key FOR UPDATE;
END
$$;
