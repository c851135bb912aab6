-- Holds the row (kind, key) of the locks table until the transaction ends, made if missing: alone
-- (FOR UPDATE), or beside the other transactions that share it (FOR SHARE), whom one holding it alone
-- waits for. A check taken after the lock reads anew under READ COMMITTED what the transaction it
-- waited for left; a user's transaction at REPEATABLE READ or SERIALIZABLE would read on what it
-- read before the wait, and is refused (SERIALIZABLE fails the later of two transactions only where
-- both are serializable, not beside one at READ COMMITTED). `what` names the lock in the refusal.
CREATE OR REPLACE FUNCTION insa_hold_lock(kind bigint, key bigint, shared boolean, what text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'ORA-20985: 다른 작업과 함께 확인해야 하는 저장은 REPEATABLE READ, SERIALIZABLE 트랜잭션에서 할 수 없습니다(%)', what;
  END IF;
  IF shared THEN
    -- (A row that stands is shared without its insert, which would wait for another's insert of it.)
    PERFORM 1 FROM ZZ_RUN_LOCKS WHERE LOCK_KIND = kind AND LOCK_KEY = key FOR SHARE;
    IF FOUND THEN
      RETURN;
    END IF;
  END IF;
  INSERT INTO ZZ_RUN_LOCKS (LOCK_KIND, LOCK_KEY) VALUES (kind, key) ON CONFLICT DO NOTHING;
  IF shared THEN
    PERFORM 1 FROM ZZ_RUN_LOCKS WHERE LOCK_KIND = kind AND LOCK_KEY = key FOR SHARE;
  ELSE
    PERFORM 1 FROM ZZ_RUN_LOCKS WHERE LOCK_KIND = kind AND LOCK_KEY = key FOR UPDATE;
  END IF;
END
$$;
REVOKE ALL ON FUNCTION insa_hold_lock(bigint, bigint, boolean, text) FROM PUBLIC;

-- One run at a time: the attendance procedures of a month (the day entry's generation and the day
-- approvals, the team approval, the monthly closings, the labourers' day approval) and the
-- part-time pay of a pay date each take the lock of their month or date before their checks, so
-- that a second run waits and then finds what the first one committed. The lock is a row of
-- ZZ_RUN_LOCKS held until the transaction ends, which a user takes alone only here and only while
-- his rights hold a screen that runs the procedure (and shared only with a change of the month's
-- rows that his screens allow, insa_lock_month): a lock of the server's advisory keys would be
-- open to every role, which could hold it and stop every run of the month.
--   run_kind  0x51423830 ("QB80") a month (YYYYMM), 0x514B3330 ("QK30") a pay date (YYYYMMDD)
-- Only a real month or calendar day is a key: the rows stay, and no run keys any other.
CREATE OR REPLACE FUNCTION insa_lock_run(run_kind bigint, run_key bigint) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  screens text[] := CASE run_kind
                      WHEN 1363294256 THEN ARRAY['QBI040', 'QBI050', 'QBI090', 'QBI080', 'QGI105', 'QGI115', 'QGI116']
                      WHEN 1363882800 THEN ARRAY['QKI030'] END;
  month bigint := CASE WHEN run_kind = 1363294256 THEN run_key ELSE run_key / 100 END;
BEGIN
  IF screens IS NULL THEN
    RAISE EXCEPTION 'ORA-20967: no run takes a lock of kind %', run_kind;
  END IF;
  IF month NOT BETWEEN 190001 AND 299912 OR month % 100 NOT BETWEEN 1 AND 12
     OR (run_kind = 1363882800
         AND run_key % 100 NOT BETWEEN 1 AND extract(day FROM make_date((month / 100)::int, (month % 100)::int, 1)
                                                              + interval '1 month' - interval '1 day')) THEN
    RAISE EXCEPTION 'ORA-20967: %', CASE WHEN run_kind = 1363294256 THEN '근태 작업의 월(YYYYMM)이 올바르지 않습니다('
                                         ELSE '시간제 급여의 지급일(YYYYMMDD)이 올바르지 않습니다(' END
                                    || run_key || ')';
  END IF;
  IF insa_session_emp_no() IS NOT NULL AND NOT insa_session_holds(screens) THEN
    RAISE EXCEPTION 'ORA-20981: %', CASE WHEN run_kind = 1363294256 THEN '근태 작업을 처리할 화면 권한이 없습니다('
                                         ELSE '시간제 급여를 정산할 화면 권한이 없습니다(' END
                                    || array_to_string(screens, ', ') || ')';
  END IF;
  PERFORM insa_hold_lock(run_kind, run_key, false, run_key::text);
  -- A pay date's settlement judges its periods and days as the part-timers' screens leave them,
  -- which take the same lock of the pay date before their checks (insa_gate_locks).
  IF run_kind = 1363882800 THEN
    PERFORM insa_judge_alone('part-time pay', to_char(to_date(run_key::text, 'YYYYMMDD'), 'YYYY-MM-DD'));
  END IF;
END
$$;

-- Takes for the transaction the lock of what a check judges across transactions (the kind `what`
-- of it and its `key`: a person's plan week, an employee's points, a run's month, a chart's
-- version), before the check reads: the check of another transaction judging the same waits for
-- this one to end, then reads what it left (each statement after the lock reads anew under READ
-- COMMITTED), so that two saves, each passing alone, cannot leave together what neither would
-- pass (a week without rest, a balance below none). A user's transaction at REPEATABLE READ would
-- read on after the wait what it read before it, and so would one at SERIALIZABLE beside a save at
-- READ COMMITTED: such checks are refused at both. The lock is a row of the server's locks table, which
-- no user's role reaches (an advisory key would be every role's to hold); called by the checks'
-- functions, which run as the owner.
CREATE OR REPLACE FUNCTION insa_judge_alone(what text, key text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_hold_lock(hashtextextended(what, 0), hashtextextended(COALESCE(key, ''), 0), false, what);
END
$$;
REVOKE ALL ON FUNCTION insa_judge_alone(text, text) FROM PUBLIC;

-- Takes the lock of insa_judge_alone (`what`, `key`) beside the other transactions taking it so:
-- saves that one check judges whole (the applications of a month beside the approvals moved in
-- it) do not wait for each other, while the check taking it alone waits for each of them and reads
-- what it left, and a save after it waits for it and reads what it left.
CREATE OR REPLACE FUNCTION insa_judge_beside(what text, key text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_hold_lock(hashtextextended(what, 0), hashtextextended(COALESCE(key, ''), 0), true, what);
END
$$;
REVOKE ALL ON FUNCTION insa_judge_beside(text, text) FROM PUBLIC;

-- Takes for the transaction the lock of a month's runs (insa_lock_run) before a check of the month's
-- closings reads them: shared by the changes of the month's rows, which do not wait for each other,
-- alone by a change of the month's closing flags (QB080MS, QG110MS), which so waits for the open
-- changes of the month's rows and checks what they leave, while a change after it waits for it and
-- reads the month as it left it. Called by the guards, which run as the owner; a month not of the
-- form 'YYYYMM' has none.
CREATE OR REPLACE FUNCTION insa_lock_month(month text, shared boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF month ~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
    PERFORM insa_hold_lock(1363294256, month::bigint, shared, month);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION insa_lock_month(text, boolean) FROM PUBLIC;
